#include "pc/keyboard_controller.h"

#include <cstddef>
#include <deque>

#include "pc/devices.h"
#include "pc/interrupts.h"
#include "pc/ports.h"

namespace pc {
namespace {

constexpr size_t kQueueLimit = 32;

struct KeyboardController {
  std::deque<uint8_t> queue;
  uint8_t output = 0;         // the byte port 0x60 shows
  bool awaitingEoi = false;   // a byte was raised and its interrupt not yet acknowledged
  uint8_t portB = 0;
};

KeyboardController& controller() {
  static auto* c = new KeyboardController;
  return *c;
}

void raiseNext() {
  KeyboardController& c = controller();
  if (c.awaitingEoi || c.queue.empty()) return;
  c.output = c.queue.front();
  c.queue.pop_front();
  c.awaitingEoi = true;
  raiseIrq(1);
}

uint8_t readPort(uint16_t port) {
  KeyboardController& c = controller();
  switch (port) {
    case 0x60: return c.output;
    case 0x61: return static_cast<uint8_t>(c.portB & 0x0F);
    case 0x64: return c.awaitingEoi ? 0x1D : 0x1C;  // system flag, output buffer full while a byte waits
    default: return 0xFF;
  }
}

void writePort(uint16_t port, uint8_t value) {
  if (port == 0x61) controller().portB = value;  // speaker gate and the old acknowledge bit: kept, no effect
}

}  // namespace

bool keyboardSendBytes(const uint8_t* bytes, int count) {
  KeyboardController& c = controller();
  if (count <= 0 || c.queue.size() + static_cast<size_t>(count) > kQueueLimit) return false;
  for (int i = 0; i < count; ++i) c.queue.push_back(bytes[i]);
  raiseNext();
  return true;
}

bool keyboardSend(std::initializer_list<uint8_t> bytes) {
  return keyboardSendBytes(bytes.begin(), static_cast<int>(bytes.size()));
}

void keyboardPress(uint8_t code, bool extended) {
  if (extended) {
    keyboardSend({0xE0, static_cast<uint8_t>(code & 0x7F)});
  } else {
    keyboardSend({static_cast<uint8_t>(code & 0x7F)});
  }
}

void keyboardRelease(uint8_t code, bool extended) {
  if (extended) {
    keyboardSend({0xE0, static_cast<uint8_t>(code | 0x80)});
  } else {
    keyboardSend({static_cast<uint8_t>(code | 0x80)});
  }
}

void keyboardEndOfInterrupt() {
  KeyboardController& c = controller();
  if (!c.awaitingEoi) return;
  c.awaitingEoi = false;
  raiseNext();
}

void initKeyboardController() {
  controller() = KeyboardController{};
  claimPorts(0x60, 0x60, readPort, writePort);
  claimPorts(0x61, 0x61, readPort, writePort);
  claimPorts(0x64, 0x64, readPort, writePort);
}

}  // namespace pc
