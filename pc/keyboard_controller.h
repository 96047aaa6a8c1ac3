// The keyboard controller: set-1 scan codes, one byte per IRQ 1, the next only after the EOI.
#pragma once
#include <cstdint>
#include <initializer_list>

namespace pc {

// Queues one key's bytes (a make or break code, with its E0 prefix if any). When the queue
// cannot take all of them the whole key is dropped, never half a sequence.
bool keyboardSend(std::initializer_list<uint8_t> bytes);
bool keyboardSendBytes(const uint8_t* bytes, int count);
// Make and break of a key by its set-1 code; extended keys get their E0 prefix.
void keyboardPress(uint8_t code, bool extended);
void keyboardRelease(uint8_t code, bool extended);

// For tests: lets time pass until every byte sent has been handed over (a key a millisecond),
// or for a while when a handler keeps a byte unacknowledged.
void keyboardSettleForTest();

// Interrupt controller hook: an EOI for `irq` arrived.
void keyboardEndOfInterrupt();

}  // namespace pc
