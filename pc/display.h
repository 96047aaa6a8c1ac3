#pragma once
#include <string>

#include "pc/host.h"

namespace pc {

// FNV-1a over the picture's R, G, B bytes, as 16 hex digits: the trace's frame hash.
std::string pictureHash(const Picture& picture);
void presentIfChanged();
bool takeScreenshot(const std::string& path);

}  // namespace pc
