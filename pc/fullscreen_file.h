// The window's fullscreen choice, carried from one program to the next. The launcher names a
// file in PELK_FULLSCREEN_FILE; a program reads the choice from it at power-on, over
// PELK_FULLSCREEN, and the window host saves it there whenever Alt+Enter switches it. The file
// holds one settings line, "fullscreen = 1" or "fullscreen = 0".
#pragma once
#include <string>

#include "pc/options.h"

namespace pc {

// The choice the file holds into `options.fullscreen`. No file leaves the option as it was; a
// file that cannot be read or holds anything else is named on stderr and left out.
void readFullscreenFile(HostOptions& options);

// The one-line check of the file's text: true with the choice when the text holds exactly one
// setting, the fullscreen one; else false and the reason in `why`.
bool fullscreenChoice(const std::string& text, bool& fullscreen, std::string& why);

// Saves the choice into the file the options name (whole or not at all); a save that fails is
// named on stderr and the program goes on. Nothing without a file named.
void saveFullscreenChoice(const HostOptions& options, bool fullscreen);

}  // namespace pc
