#pragma once
#include <string>

#include "pc/host.h"
#include "pc/vga.h"

namespace pc {

// The trace's frame hash, as 16 hex digits: XXH3 over the colour indexes and the colour each
// index shows as (`resolvedColours`), so the same picture in the same colours hashes alike.
std::string frameHash(const IndexImage& image, const uint32_t colours[256]);
// FNV-1a over the colour indexes, as 16 hex digits: what a screen drawn in a 16-colour mode holds, whatever
// the palette.
std::string indexImageHash(const IndexImage& image);
void presentIfChanged();
bool takeScreenshot(const std::string& path);
// Screenshots taken when the program next waits for a key: a dialog is fully drawn by then.
void screenshotAtNextKeyWait(const std::string& path);
// The BIOS keyboard calls this when a program starts waiting for a key with none typed.
void keyWaitStarted();

}  // namespace pc
