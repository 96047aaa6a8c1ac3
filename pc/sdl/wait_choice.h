// How the window host sleeps until a deadline. No SDL here, so it can be tested on its own.
#pragma once
#include <cstdint>

namespace pc::sdl {

enum class Wait {
  none,          // the deadline has come
  clock,         // a plain sleep on the monotonic clock; events are taken at the next pump
  windowSystem,  // the window system's own wait, which a key or the close button ends early
};

struct WaitState {
  bool windowOpen = false;
  // An event ended an earlier wait and is still queued: the window system's wait would end at
  // once.
  bool eventQueued = false;
  // A joystick or gamepad is plugged in. SDL 2 cannot then block in the window system: its wait
  // turns into a loop that looks at the devices every millisecond, a thousand wake-ups a second.
  bool joystickPresent = false;
};

// Waits shorter than this sleep on the clock alone: the window system's wait counts in whole
// milliseconds, and every wake-up costs more than the half millisecond it could round away.
constexpr int64_t kEventWaitFromNs = 4'000'000;

// How to sleep for `spanNs` (what is left until the deadline) in `state`.
Wait chooseWait(int64_t spanNs, const WaitState& state);

}  // namespace pc::sdl
