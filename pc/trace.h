// The trace: one line per event a test looks at, stamped with the time in microseconds.
// Identical runs on the virtual clock give identical traces.
#pragma once
#include <string>

namespace pc {

bool tracing();
void traceLine(const std::string& text);
void openTrace(const std::string& path);
void closeTrace();

}  // namespace pc
