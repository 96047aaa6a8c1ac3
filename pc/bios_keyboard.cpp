#include "pc/bios_keyboard.h"

#include "pc/bios.h"
#include "pc/devices.h"
#include "pc/display.h"
#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/options.h"
#include "pc/ports.h"
#include "pc/scan_codes.h"
#include "pc/trace.h"

namespace pc {
namespace {

// Shift flag bits at 0x417, and the "lock key held" bits at 0x418 that stop repeats toggling.
constexpr uint8_t kRightShift = 0x01, kLeftShift = 0x02, kCtrl = 0x04, kAlt = 0x08;
constexpr uint8_t kScrollLock = 0x10, kNumLock = 0x20, kCapsLock = 0x40;
constexpr uint32_t kHeldFlags = 0x418;
// The keyboard's lights as the BIOS last set them: bit 0 ScrollLock, 1 NumLock, 2 CapsLock,
// the order of the lock bits at 0x417.
constexpr uint32_t kLedFlags = 0x497;

// US layout, scan codes 00h-39h: plain and shifted characters.
constexpr char kPlain[] =
    "\0\x1b"
    "1234567890-=\b\tqwertyuiop[]\r\0asdfghjkl;'`\0\\zxcvbnm,./\0*\0 ";
constexpr char kShifted[] =
    "\0\x1b"
    "!@#$%^&*()_+\b\tQWERTYUIOP{}\r\0ASDFGHJKL:\"~\0|ZXCVBNM<>?\0*\0 ";
static_assert(sizeof kPlain == 0x3A + 1 && sizeof kShifted == 0x3A + 1);

// Keypad 47h-53h with NumLock: 7 8 9 - 4 5 6 + 1 2 3 0 .
constexpr char kKeypad[] = "789-456+1230.";

bool extendedPrefix = false;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

void appendKey(uint16_t word) {
  const uint16_t head = biosWord(kBiosKeyboardHead);
  const uint16_t tail = biosWord(kBiosKeyboardTail);
  uint16_t next = static_cast<uint16_t>(tail + 2);
  if (next >= 0x3E) next = 0x1E;
  if (next == head) return;                // ring full: the key is lost, as the BIOS beeps and drops it
  if (tail < 0x1E || tail > 0x3C) return;  // a program left the tail out of the ring
  setBiosWord(kBiosDataArea + tail, word);
  setBiosWord(kBiosKeyboardTail, next);
}

// Shift and lock keys: true when the code was one of them.
bool updateFlags(uint8_t code, bool released, bool extended) {
  uint8_t flags = biosByte(kBiosKeyboardFlags);
  uint8_t held = biosByte(kHeldFlags);
  uint8_t bit = 0;
  uint8_t lock = 0;
  switch (code) {
    case scan::kLeftShift:
      bit = kLeftShift;
      break;
    case scan::kRightShift:
      bit = kRightShift;
      break;
    case scan::kCtrl:
      bit = kCtrl;
      break;
    case scan::kAlt:
      bit = kAlt;
      break;
    case scan::kNumLock:
      lock = kNumLock;
      break;
    case scan::kScrollLock:
      lock = kScrollLock;
      break;
    case scan::kCapsLock:
      lock = kCapsLock;
      break;
    default:
      return false;
  }
  if (extended && lock) return false;  // E0 45/46 are not the lock keys
  if (bit) {
    flags = released ? static_cast<uint8_t>(flags & ~bit) : static_cast<uint8_t>(flags | bit);
  } else if (released) {
    held = static_cast<uint8_t>(held & ~lock);
  } else if (!(held & lock)) {  // toggles once per press, not on repeats
    held = static_cast<uint8_t>(held | lock);
    flags ^= lock;
  }
  setBiosByte(kBiosKeyboardFlags, flags);
  setBiosByte(kHeldFlags, held);
  return true;
}

// The BIOS brings the lights in line with the lock flags whenever it handles a key or a
// keyboard call, so a program that changes 0x417 is seen on the keyboard soon after. The
// trace records each change, which is how a test sees the state a program left NumLock in.
void updateLeds() {
  const auto locks = static_cast<uint8_t>((biosByte(kBiosKeyboardFlags) >> 4) & 0x07);
  const uint8_t leds = biosByte(kLedFlags);
  if ((leds & 0x07) == locks) return;
  setBiosByte(kLedFlags, static_cast<uint8_t>((leds & ~0x07) | locks));
  if (!tracing()) return;
  std::string lit;
  if (locks & 0x02) lit += " num";
  if (locks & 0x04) lit += " caps";
  if (locks & 0x01) lit += " scroll";
  traceLine("keyboard leds" + (lit.empty() ? std::string(" off") : lit));
}

}  // namespace

uint16_t biosKeyWord(uint8_t code, bool extended, uint8_t flags) {
  const bool shift = (flags & (kLeftShift | kRightShift)) != 0;
  const auto word = [code](int character) { return scan::keyWord(code, static_cast<char>(character)); };
  if (extended) {
    if (code == scan::kKeypadEnter) return word('\r');
    if (code == scan::kKeypadDivide) return word('/');
    if (code >= scan::kHome && code <= scan::kDelete) return word(0);  // grey cursor and editing keys
    return 0;
  }
  if (code >= scan::kKeypad7 && code <= scan::kKeypadPeriod) {
    const char c = kKeypad[code - scan::kKeypad7];
    const bool digits = ((flags & kNumLock) != 0) != shift;
    return (c == '-' || c == '+' || digits) ? word(c) : word(0);
  }
  if (code >= scan::kF1 && code <= scan::kF10) return word(0);
  if (code == scan::kF11 || code == scan::kF12) return static_cast<uint16_t>((code + 0x2E) << 8);
  if (code == scan::kIso) return word(shift ? '|' : '\\');
  if (code >= sizeof kPlain - 1 || kPlain[code] == 0) return 0;
  char c = shift ? kShifted[code] : kPlain[code];
  if ((flags & kCapsLock) && isLetter(c)) c = static_cast<char>(c ^ 0x20);
  if (flags & kAlt) return word(0);
  if ((flags & kCtrl) && isLetter(c)) return word((c & 0x1F));
  return word(c);
}

void biosKeyboardHandler() {
  const uint8_t byte = inp(0x60);
  if (byte == scan::kExtendedPrefix) {
    extendedPrefix = true;
  } else {
    const bool extended = extendedPrefix;
    extendedPrefix = false;
    const auto code = static_cast<uint8_t>(byte & ~scan::kBreakBit);
    const bool released = (byte & scan::kBreakBit) != 0;
    if (!updateFlags(code, released, extended) && !released) {
      if (const uint16_t word = biosKeyWord(code, extended, biosByte(kBiosKeyboardFlags))) appendKey(word);
    }
  }
  updateLeds();
  outp(0x20, 0x20);
}

namespace {

bool ringEmpty() { return biosWord(kBiosKeyboardHead) == biosWord(kBiosKeyboardTail); }

uint16_t peekKey() {
  const uint16_t head = biosWord(kBiosKeyboardHead);
  return (head >= 0x1E && head <= 0x3C) ? biosWord(kBiosDataArea + head) : 0;
}

uint16_t takeKey() {
  if (ringEmpty()) keyWaitStarted();
  while (ringEmpty()) idle();
  const uint16_t word = peekKey();
  uint16_t head = static_cast<uint16_t>(biosWord(kBiosKeyboardHead) + 2);
  if (head >= 0x3E || head < 0x1E) head = 0x1E;
  setBiosWord(kBiosKeyboardHead, head);
  return word;
}

void keyboardBios(Registers& r) {
  updateLeds();
  switch (r.ah()) {
    case 0x00:
    case 0x10:
      r.setAx(takeKey());
      break;
    case 0x01:
    case 0x11:
      poll();
      r.zero = ringEmpty();
      if (!r.zero) {
        r.setAx(peekKey());
      } else {
        keyWaitStarted();  // a program polling for a key is waiting for one too
      }
      break;
    case 0x02:
      r.setAx(static_cast<uint16_t>((r.ax() & 0xFF00) | biosByte(kBiosKeyboardFlags)));
      break;
    default:
      break;
  }
}

int pendingScan = -1;  // the scan code getch owes after returning 0

}  // namespace

void initBiosKeyboard() {
  extendedPrefix = false;
  pendingScan = -1;
  const bool numLock = hostOptions().numLock;
  setBiosByte(kBiosKeyboardFlags, numLock ? kNumLock : 0);
  setBiosByte(kHeldFlags, 0);
  setBiosByte(kLedFlags, numLock ? 0x02 : 0);
  // Back at the DOS prompt the BIOS reads keys again, and the lights follow what the program
  // left in 0x417.
  static bool hooked = false;
  if (!hooked) atEnd([](int) { updateLeds(); });
  hooked = true;
  setSoftwareInterrupt(0x16, keyboardBios);
  registerPowerOnVector(0x09, biosKeyboardHandler);
}

}  // namespace pc

int kbhit() {
  if (pc::pendingScan >= 0) return 1;
  Registers r;
  r.eax = 0x0100;
  callInterrupt(0x16, r);
  return r.zero ? 0 : 1;
}

int getch() {
  if (pc::pendingScan >= 0) {
    const int scan = pc::pendingScan;
    pc::pendingScan = -1;
    return scan;
  }
  Registers r;
  r.eax = 0;
  callInterrupt(0x16, r);
  const int character = r.al();
  if (character == 0 || character == 0xE0) pc::pendingScan = r.ah();
  return character == 0xE0 ? 0 : character;
}
