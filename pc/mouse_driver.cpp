/*
 * Answers a program's mouse-driver calls on software interrupt 0x33 and delivers host motion and
 * button changes to it. mouseMove and mouseButton only gather pending input; the timed device, due
 * at once while anything is pending, turns it into position, button state and calls of the
 * program's callback at the next poll point with interrupts enabled. Function 0 resets limits,
 * ratios, callback and pending input.
 */
#include "pc/mouse_driver.h"

#include <algorithm>
#include <deque>

#include "pc/devices.h"
#include "pc/machine.h"
#include "pc/options.h"
#include "pc/trace.h"
#include "pc/vga.h"

namespace pc {
namespace {

struct ButtonChange {
  MouseButton button;
  bool down;
};

struct MouseDriver {
  bool present = true;
  int x = 0, y = 0;
  int minX = 0, maxX = 639, minY = 0, maxY = 199;
  // X 8 moves a pixel per mickey; Y 16 needs two mickeys per pixel.
  int ratioX = 8, ratioY = 16;         // mickeys per 8 pixels
  int remainderX = 0, remainderY = 0;  // mickeys × 8 not yet turned into pixels
  int mickeyCountX = 0, mickeyCountY = 0;
  int speedThreshold = 64;
  uint16_t buttons = 0;
  MouseCallback callback = nullptr;
  uint16_t callbackMask = 0;
  // Summed between poll points; button changes are kept in order so none is lost.
  int pendingX = 0, pendingY = 0;  // motion since the last poll point
  std::deque<ButtonChange> pendingButtons;
};

MouseDriver& driver() {
  static auto* d = new MouseDriver;
  return *d;
}

// Ratio 16, remainder 0, 3 mickeys: remainder 24, 1 pixel, 8 left over; -3 gives -1 pixel with -8
// left. The remainder survives clamping at an edge.
int moveAxis(int& position, int& remainder, int mickeys, int ratio, int low, int high) {
  remainder += mickeys * 8;
  const int pixels = remainder / ratio;  // truncates toward zero; the rest waits for more motion
  remainder -= pixels * ratio;
  position = std::clamp(position + pixels, low, high);
  return pixels;
}

// Only events the mask selects; SI and DI carry the raw mickey counts cut to 16 bits.
void call(uint16_t events) {
  MouseDriver& d = driver();
  if (!d.callback || !(events & d.callbackMask)) return;
  Registers r;
  r.eax = events & d.callbackMask;
  r.ebx = d.buttons;
  r.ecx = static_cast<uint16_t>(d.x);
  r.edx = static_cast<uint16_t>(d.y);
  r.esi = static_cast<uint16_t>(d.mickeyCountX);
  r.edi = static_cast<uint16_t>(d.mickeyCountY);
  d.callback(r);
}

int64_t nextDue() {
  const MouseDriver& d = driver();
  // 0 means due now, so the next poll point services it.
  return (d.pendingX || d.pendingY || !d.pendingButtons.empty()) ? 0 : kNever;
}

// Button bits of the condition mask: press, release for left, right, middle.
uint16_t buttonEvent(const ButtonChange& change) {
  static constexpr uint16_t kPress[3] = {0x02, 0x08, 0x20};
  static constexpr uint16_t kRelease[3] = {0x04, 0x10, 0x40};
  // Indexed by button: 0 left, 1 right, 2 middle.
  return change.down ? kPress[change.button] : kRelease[change.button];
}

void service(int64_t) {
  MouseDriver& d = driver();
  // Input stays pending and nextDue keeps reporting 0, so a later poll point retries.
  if (!interruptsEnabled()) return;  // the callback runs as an interrupt would: later
  // All motion since the last poll is reported before that interval's button changes; mickey
  // counts add up raw, before the ratio.
  if (d.pendingX || d.pendingY) {
    d.mickeyCountX += d.pendingX;
    d.mickeyCountY += d.pendingY;
    moveAxis(d.x, d.remainderX, d.pendingX, d.ratioX, d.minX, d.maxX);
    moveAxis(d.y, d.remainderY, d.pendingY, d.ratioY, d.minY, d.maxY);
    d.pendingX = d.pendingY = 0;
    call(0x01);
  }
  while (!d.pendingButtons.empty()) {
    const ButtonChange change = d.pendingButtons.front();
    d.pendingButtons.pop_front();
    // Left sets bit 0, right bit 1, middle bit 2 of the reported buttons.
    const auto bit = static_cast<uint16_t>(1u << change.button);
    d.buttons = change.down ? static_cast<uint16_t>(d.buttons | bit) : static_cast<uint16_t>(d.buttons & ~bit);
    call(buttonEvent(change));
  }
}

// Buttons and mickey counts are kept; the pointer is centred: (0+639+1)/2 = 320, and Y 100, or 240
// in mode 12h.
void reset(MouseDriver& d) {
  d.callback = nullptr;
  d.callbackMask = 0;
  d.minX = 0;
  d.maxX = 639;
  d.minY = 0;
  d.maxY = vgaMode() == VideoMode::Planar12 ? 479 : 199;
  d.ratioX = 8;
  d.ratioY = 16;
  d.remainderX = d.remainderY = 0;
  d.x = (d.minX + d.maxX + 1) / 2;
  d.y = (d.minY + d.maxY + 1) / 2;
  d.pendingX = d.pendingY = 0;
  d.pendingButtons.clear();
}

void mouseServices(Registers& r) {
  MouseDriver& d = driver();
  const uint16_t function = r.ax();
  if (!d.present) {
    // With no driver only function 0 answers, by leaving AX 0; every other call leaves the
    // registers as they were.
    if (function == 0) r.setAx(0);  // no driver answers: AX stays 0
    return;
  }
  switch (function) {
    case 0x00:
      reset(d);
      // AX FFFF reports a driver present, BX the button count.
      r.setAx(0xFFFF);
      r.setBx(3);
      break;
    case 0x03:
      r.setBx(d.buttons);
      r.setCx(static_cast<uint16_t>(d.x));
      r.setDx(static_cast<uint16_t>(d.y));
      break;
    case 0x04:  // moves the pointer; drivers report only what the user does, so no callback
      // CX and DX are signed: 0xFFFF is -1 and clamps to the lower limit.
      d.x = std::clamp(static_cast<int>(static_cast<int16_t>(r.cx())), d.minX, d.maxX);
      d.y = std::clamp(static_cast<int>(static_cast<int16_t>(r.dx())), d.minY, d.maxY);
      if (tracing()) traceLine("mouse placed " + std::to_string(d.x) + " " + std::to_string(d.y));
      break;
    case 0x07:
    case 0x08: {
      int low = static_cast<int16_t>(r.cx());
      int high = static_cast<int16_t>(r.dx());
      // Bounds given in either order work, and the pointer is pulled into the new range at once.
      if (low > high) std::swap(low, high);
      int& position = function == 0x07 ? d.x : d.y;
      (function == 0x07 ? d.minX : d.minY) = low;
      (function == 0x07 ? d.maxX : d.maxY) = high;
      position = std::clamp(position, low, high);
      break;
    }
    case 0x0C:
      d.callbackMask = r.cx();
      // A null pointer clears the callback.
      d.callback = reinterpret_cast<MouseCallback>(r.buffer);
      if (tracing()) traceLine(d.callback ? "mouse callback set" : "mouse callback cleared");
      break;
    case 0x0F:
      // At least 1, since moveAxis divides by the ratio.
      d.ratioX = std::max(1, static_cast<int>(r.cx()));
      d.ratioY = std::max(1, static_cast<int>(r.dx()));
      break;
    case 0x13:
      d.speedThreshold = r.dx();
      break;
    default:
      break;
  }
}

}  // namespace

void mouseMove(int mickeysX, int mickeysY) {
  MouseDriver& d = driver();
  if (!d.present) return;
  d.pendingX += mickeysX;
  d.pendingY += mickeysY;
  // Motion now makes the device due, so a wait in progress notices it.
  rescheduled();
}

void mouseButton(MouseButton button, bool down) {
  MouseDriver& d = driver();
  if (!d.present) return;
  d.pendingButtons.push_back({button, down});
  rescheduled();
}

bool mouseCallbackInstalled() { return driver().callback != nullptr; }

void initMouseDriver() {
  // Fresh state on each power-on, with presence taken from the host options.
  driver() = MouseDriver{};
  driver().present = hostOptions().mousePresent;
  setSoftwareInterrupt(0x33, mouseServices);
  addTimedDevice({nextDue, service});
}

}  // namespace pc
