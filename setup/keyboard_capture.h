// The key dialog's own keyboard handler: it takes the next key's scan code straight from the
// keyboard controller, so that any key can be bound, Esc, Enter and the shift keys included,
// and the BIOS sees none of the keys while it is installed.
#pragma once
#include <cstdint>

namespace setup {

// The make code of the last byte the handler took, or 0 after a release code or an E0
// prefix (an extended key thus arrives as its second byte, the code of the keypad key of
// that name). Written only by the handler, at a poll point.
extern volatile uint16_t capturedKey;

void keyboardCaptureIsr();
// Keeps the INT 9 vector in force and installs the handler in its place.
void installKeyboardCapture();
// Puts the kept vector back.
void restoreKeyboard();

// The handler for as long as the object lives, with `capturedKey` cleared: every way out of a
// wait for a key gives the BIOS its keyboard back.
class KeyboardCapture {
 public:
  KeyboardCapture();
  ~KeyboardCapture();
  KeyboardCapture(const KeyboardCapture&) = delete;
  KeyboardCapture& operator=(const KeyboardCapture&) = delete;
};

}  // namespace setup
