/*
 * Swaps the INT 9 vector for a handler that reads each scan code from port 0x60 into capturedKey
 * and acknowledges both interrupt controllers; the object puts the saved vector back when it dies.
 */
#include "setup/keyboard_capture.h"

#include "pc/interrupts.h"
#include "pc/ports.h"

namespace setup {

volatile uint16_t capturedKey = 0;

namespace {
constexpr int kKeyboardVector = 0x09;
InterruptHandler previousKeyboardHandler = nullptr;
}  // namespace

void keyboardCaptureIsr() {
  const uint8_t byte = inp(0x60);
  // Bit 7 marks a release, so a release clears the value.
  capturedKey = (byte & 0x80) ? 0 : byte;
  outp(0x20, 0x20);
  outp(0xA0, 0x20);
}

void installKeyboardCapture() {
  previousKeyboardHandler = getVector(kKeyboardVector);
  setVector(kKeyboardVector, keyboardCaptureIsr);
}

void restoreKeyboard() { setVector(kKeyboardVector, previousKeyboardHandler); }

KeyboardCapture::KeyboardCapture() {
  installKeyboardCapture();
  capturedKey = 0;
}

KeyboardCapture::~KeyboardCapture() { restoreKeyboard(); }

}  // namespace setup
