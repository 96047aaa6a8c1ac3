// The setup program `key`: the screen, the main menu and the dialogs that edit the one
// configuration record it keeps in memory and saves as pelk.cfg.
#pragma once
#include <string>

#include "engine/config.h"

namespace setup {

// The defaults, overwritten by pelk.cfg when it can be read at start-up.
extern Config config;

// The whole screen: the panel, its title, the status area's labels and the main menu's buttons.
void drawSetupScreen();
// The values in the status area: controllers, devices and the Sound Blaster's resources.
void drawStatusPanel();
// The main menu until Esc, "Exit" or a save that worked; `ownPath` is where the program was
// started from, which the first save keeps as the install directory.
void runMainMenu(const std::string& ownPath);

// The music device (4 choices) or the sound device (2 choices).
void chooseAudioDevice(bool music);
// Detect, and the port, IRQ and DMA pickers.
void runBlasterDialog();
void choosePort();
void chooseIrq();
void chooseDma();

// Mode 0: the controller dialog, mode 1: the key dialog, for the player picked in between.
void choosePlayer(int mode);
void chooseController(int player);
// Ten readings of each axis averaged into the record's centre; -1 when an axis reads 0 or 1024
// (no joystick), else 0.
int centreJoystick();
void defineKeys(int player);

}  // namespace setup
