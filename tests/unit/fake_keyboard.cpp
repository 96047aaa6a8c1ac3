/*
 * Emulates INT 16h for tests: keys queued in `pending` enter the BIOS type-ahead ring one at a
 * time, only when the ring is empty. Function 01h peeks at the head word, and 00h takes it and
 * advances the head. Either throws OutOfKeys once nothing is left. `install` must run first.
 */
#include "tests/unit/fake_keyboard.h"

#include "pc/bios.h"
#include "pc/interrupts.h"
#include "pc/memory.h"

namespace fake_keyboard {
namespace {

std::deque<Key> pending;
std::function<void()> firstWait;

uint16_t head() { return pc::biosWord(pc::kBiosKeyboardHead); }
uint16_t tail() { return pc::biosWord(pc::kBiosKeyboardTail); }
// Ring offsets run from 0x1E to 0x3C in steps of two, so 0x3C wraps to 0x1E.
uint16_t next(uint16_t offset) { return offset + 2 >= 0x3E ? 0x1E : static_cast<uint16_t>(offset + 2); }

void waiting() {
  if (!firstWait) return;
  auto action = std::move(firstWait);
  firstWait = nullptr;
  action();
}

// The user strikes the next key while the program waits.
void deliver() {
  if (!ringEmpty() || pending.empty()) return;
  const Key key = pending.front();
  pending.pop_front();
  const bool numLock = pc::biosByte(pc::kBiosKeyboardFlags) & 0x20;
  // A keypad key's word has its scan code in the high byte and a digit in the low byte only under
  // NumLock; 0x48 gives '8' and any other code gives '2'.
  const uint16_t digit = key.word == 0x48 ? '8' : '2';
  typeAhead(key.keypad ? static_cast<uint16_t>((key.word << 8) | (numLock ? digit : 0)) : key.word);
}

void service(Registers& r) {
  waiting();
  deliver();
  if (r.ah() == 0x01) {
    r.zero = ringEmpty();
    if (!r.zero) r.setAx(pc::biosWord(0x400 + head()));
    // A peek with an empty ring and no keys left would otherwise poll for ever.
    if (r.zero && pending.empty()) throw OutOfKeys{};
  } else if (r.ah() == 0x00) {
    if (ringEmpty()) throw OutOfKeys{};
    r.setAx(pc::biosWord(0x400 + head()));
    pc::setBiosWord(pc::kBiosKeyboardHead, next(head()));
  }
}

}  // namespace

void install(std::deque<Key> keys) {
  pending = std::move(keys);
  firstWait = nullptr;
  pc::setSoftwareInterrupt(0x16, service);
}

void typeAhead(uint16_t word) {
  pc::setBiosWord(0x400 + tail(), word);
  pc::setBiosWord(pc::kBiosKeyboardTail, next(tail()));
}

bool ringEmpty() { return head() == tail(); }

void atFirstWait(std::function<void()> action) { firstWait = std::move(action); }

}  // namespace fake_keyboard
