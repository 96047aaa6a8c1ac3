// What the key dialog shows for a bound key: its name by set-1 scan code.
#pragma once
#include <array>
#include <cstdint>

namespace setup {

// Codes 0-83, each a blank, the name and blanks up to 13 characters, then a NUL.
constexpr int kNamedKeys = 84;
extern const std::array<std::array<char, 14>, kNamedKeys> keyNames;

// The name of a code, or 13 blanks for one past the table (a file may hold any code up to
// 127, and the capture takes none above 83).
const char* keyName(int code);

}  // namespace setup
