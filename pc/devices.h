// Power-on of the PC's devices, in the order the machine calls them.
#pragma once

namespace pc {

void initMemory();
void initInterrupts();
void initPit();
void initVga();
void initBios();
void initDos();
void initDpmi();
void initDisplay();
void initSoundKit();
void initMpu401();
void initKeyboardController();
void initBiosKeyboard();
void initMouseDriver();
void initGamePort();

}  // namespace pc

namespace pc {
// The display learns of a mode set so it starts or stops presenting.
void displayModeChanged();
}  // namespace pc
