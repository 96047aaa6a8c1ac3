#include "setup/labels.h"

namespace setup {

// clang-format off
const char* const menuLabels[36] = {
    "1P", "2P",
    "Keyboard", "Mouse", "Joystick",
    "None", "Sound Blaster", "General MIDI", "OKSORI professional",
    "Select Music card", "Select Sound card", "Select Controller", "Controller config", "Exit", "Save Settings & Exit",
    "Detect", "PORT", "IRQ", "DMA",
    "210H", "220H", "230H", "240H", "250H", "260H",
    " 2", " 3", " 5", " 7", "11", "12", "15",
    "1", "3", "5", "7"};
// clang-format on

}  // namespace setup
