// The setup program's texts and the values its pickers offer, in the order the dialogs show
// them.
#pragma once
#include <array>
#include <cstdint>

namespace setup {

// "1P", "2P"; the three controllers; the four audio devices; the six main-menu buttons; the
// Sound Blaster dialog's four; then the labels of the port, IRQ and DMA pickers.
extern const char* const menuLabels[36];

// Where each group starts in menuLabels.
constexpr int kPlayerLabels = 0;
constexpr int kControllerLabels = 2;
constexpr int kDeviceLabels = 5;
constexpr int kMainMenuLabels = 9;
constexpr int kBlasterLabels = 15;
constexpr int kPortLabels = 19;
constexpr int kIrqLabels = 25;
constexpr int kDmaLabels = 32;

constexpr std::array<uint16_t, 6> kPorts{0x210, 0x220, 0x230, 0x240, 0x250, 0x260};
constexpr std::array<uint8_t, 7> kIrqs{2, 3, 5, 7, 11, 12, 15};
constexpr std::array<uint8_t, 4> kDmas{1, 3, 5, 7};

}  // namespace setup
