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
// Screenshots taken when the program next waits for a key: a dialog is fully drawn by then.
void screenshotAtNextKeyWait(const std::string& path);
// The BIOS keyboard calls this when a program starts waiting for a key with none typed.
void keyWaitStarted();

}  // namespace pc
