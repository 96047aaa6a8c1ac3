#include "pc/keyboard_controller.h"

#include <cstddef>
#include <deque>

#include "pc/devices.h"
#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/ports.h"

namespace pc {
namespace {

constexpr size_t kQueueLimit = 32;
// A key's bytes follow each other as fast as the handler takes them, but the next key comes
// over the keyboard's serial line about a millisecond later. So two keys sent at one instant
// (a scripted tap's make and break) never reach a handler within one poll point, and a
// program polling what its handler stored sees the make before the break replaces it.
constexpr int64_t kNextKeyNs = 1'000'000;

struct QueuedByte {
  uint8_t value;
  bool endsKey;
};

struct KeyboardController {
  std::deque<QueuedByte> queue;
  uint8_t output = 0;        // the byte port 0x60 shows
  bool awaitingEoi = false;  // a byte was raised and its interrupt not yet acknowledged
  bool midKey = false;       // the last byte raised did not end its key
  int64_t nextKeyAt = 0;     // the earliest time the next key's first byte may come
  uint8_t portB = 0;
};

KeyboardController& controller() {
  static auto* c = new KeyboardController;
  return *c;
}

void raiseNext() {
  KeyboardController& c = controller();
  if (c.awaitingEoi || c.queue.empty()) return;
  if (!c.midKey && now() < c.nextKeyAt) return;  // the timed service raises it when due
  const QueuedByte next = c.queue.front();
  c.queue.pop_front();
  c.output = next.value;
  c.awaitingEoi = true;
  c.midKey = !next.endsKey;
  if (next.endsKey) c.nextKeyAt = now() + kNextKeyNs;
  raiseIrq(1);
}

int64_t nextDue() {
  const KeyboardController& c = controller();
  if (c.awaitingEoi || c.queue.empty() || c.midKey) return kNever;
  return c.nextKeyAt;
}

void service(int64_t) { raiseNext(); }

uint8_t readPort(uint16_t port) {
  KeyboardController& c = controller();
  switch (port) {
    case 0x60:
      return c.output;
    case 0x61:
      return static_cast<uint8_t>(c.portB & 0x0F);
    case 0x64:
      return c.awaitingEoi ? 0x1D : 0x1C;  // system flag, output buffer full while a byte waits
    default:
      return 0xFF;
  }
}

void writePort(uint16_t port, uint8_t value) {
  if (port == 0x61) controller().portB = value;  // speaker gate and the old acknowledge bit: kept, no effect
}

}  // namespace

bool keyboardSendBytes(const uint8_t* bytes, int count) {
  KeyboardController& c = controller();
  if (count <= 0 || c.queue.size() + static_cast<size_t>(count) > kQueueLimit) return false;
  for (int i = 0; i < count; ++i) c.queue.push_back({bytes[i], i == count - 1});
  rescheduled();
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

void keyboardSettleForTest() {
  const KeyboardController& c = controller();
  for (int i = 0; i < 64 && (c.awaitingEoi || !c.queue.empty()); ++i) idle();
}

void keyboardEndOfInterrupt() {
  KeyboardController& c = controller();
  if (!c.awaitingEoi) return;
  c.awaitingEoi = false;
  rescheduled();
  raiseNext();
}

void initKeyboardController() {
  controller() = KeyboardController{};
  addTimedDevice({nextDue, service});
  claimPorts(0x60, 0x60, readPort, writePort);
  claimPorts(0x61, 0x61, readPort, writePort);
  claimPorts(0x64, 0x64, readPort, writePort);
}

}  // namespace pc
