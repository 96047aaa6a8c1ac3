// The music and sound device dialogs, the Sound Blaster dialog with its detection, and the
// port, IRQ and DMA pickers.
#include <cstdlib>
#include <span>

#include "pc/soundkit.h"
#include "setup/blaster_variable.h"
#include "setup/labels.h"
#include "setup/menu_list.h"
#include "setup/setup.h"
#include "setup/ui_kit.h"

namespace setup {
namespace {

enum Device { kNone, kSoundBlaster, kGeneralMidi, kProfessional };
enum BlasterButton { kDetect, kPort, kIrq, kDma };

constexpr int kAudioSlot = 0, kBlasterSlot = 1, kPickerSlot = 2;

struct Picker {
  int left, top, right, bottom;  // the window: byte columns and rows
  int frameTop, frameBottom;     // the sunken frame, from pixel column 524 to 596
  MenuList buttons;
};

// The entry holding `value`; the first when the record holds one the picker does not offer
// (after Detect or from a hand-edited file).
template <typename T>
int entryOf(std::span<const T> values, int value) {
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i] == value) return static_cast<int>(i);
  return 0;
}

template <typename T, size_t N>
void runPicker(const Picker& p, const std::array<T, N>& values, T& field) {
  openWindow(p.left, p.top, p.right, p.bottom, kPickerSlot, 7, kEdgeRaised);
  drawBevelBox(524, p.frameTop, 596, p.frameBottom, 0, kEdgeSunken, false);
  drawButtons(p.buttons);
  int cursor = entryOf(std::span<const T>(values), field);
  const int chosen = runMenu(p.buttons, cursor);
  if (chosen >= 0) field = values[static_cast<size_t>(chosen)];
  closeWindow(kPickerSlot);
}

// What the card says, where the card is found; then what the user's BLASTER says.
void detect() {
  uint16_t port = 0;
  uint8_t irq = 0, dma = 0;
  if (modDetectBlaster(port, irq, dma) == 0) {
    config.sbPort = port;
    config.sbIrq = irq;
    config.sbDma = dma;
  }
  readBlasterVariable(std::getenv("BLASTER"), config.sbIrq, config.sbDma);
}

}  // namespace

void chooseAudioDevice(bool music) {
  const int d = music ? 0 : 26;
  const int count = music ? 4 : 2;
  uint8_t& device = music ? config.musicDevice : config.soundDevice;
  openWindow(40, 275 + d, 70, music ? 388 : 362, kAudioSlot, 7, kEdgeRaised);
  drawBevelBox(324, 279 + d, 556, music ? 384 : 358, 0, kEdgeSunken, false);
  const MenuList list{325, 280 + d, 55, 555, menuLabels + kDeviceLabels, count};
  drawButtons(list);
  int cursor = device < count ? device : 0;
  for (;;) {
    const int chosen = runMenu(list, cursor);
    if (chosen < 0) break;
    device = static_cast<uint8_t>(chosen);
    if (chosen != kSoundBlaster) break;
    runBlasterDialog();  // and back to this dialog, still on "Sound Blaster"
  }
  closeWindow(kAudioSlot);
}

void runBlasterDialog() {
  openWindow(50, 301, 70, 415, kBlasterSlot, 7, kEdgeRaised);
  drawBevelBox(404, 305, 556, 410, 0, kEdgeSunken, false);
  const MenuList list{405, 306, 60, 555, menuLabels + kBlasterLabels, 4};
  drawButtons(list);
  int cursor = kDetect;
  for (;;) {
    const int chosen = runMenu(list, cursor);
    if (chosen < 0) break;
    if (chosen == kDetect) {
      detect();
      closeWindow(kBlasterSlot);
      drawStatusPanel();
      return;
    }
    if (chosen == kPort) choosePort();
    if (chosen == kIrq) chooseIrq();
    if (chosen == kDma) chooseDma();
    drawStatusPanel();
  }
  closeWindow(kBlasterSlot);
}

void choosePort() {
  runPicker({65, 300, 75, 465, 304, 461, {525, 305, 70, 595, menuLabels + kPortLabels, 6}}, kPorts, config.sbPort);
}

void chooseIrq() {
  runPicker({65, 250, 75, 440, 254, 436, {525, 255, 70, 595, menuLabels + kIrqLabels, 7}}, kIrqs, config.sbIrq);
}

void chooseDma() {
  runPicker({65, 301, 75, 415, 305, 410, {525, 306, 70, 595, menuLabels + kDmaLabels, 4}}, kDmas, config.sbDma);
}

}  // namespace setup
