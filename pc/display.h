#pragma once
#include <string>

#include "pc/host.h"
#include "pc/vga.h"

namespace pc {

// FNV-1a over the picture's R, G, B bytes, as 16 hex digits: the trace's frame hash.
std::string pictureHash(const Picture& picture);
// The same over the colour indexes: what a screen drawn in a 16-colour mode holds, whatever
// the palette.
std::string indexImageHash(const IndexImage& image);
void presentIfChanged();
bool takeScreenshot(const std::string& path);

}  // namespace pc
