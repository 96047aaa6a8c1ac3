// How the window host sleeps until a deadline, and when it reads the window system's events.
// No SDL here, so it can be tested on its own.
#pragma once
#include <cstdint>

namespace pc::sdl {

enum class Wait {
  none,          // the deadline has come
  clock,         // a plain sleep on the monotonic clock; events are taken at the next pump
  connection,    // a sleep on the window system's connection, which anything arriving ends
  windowSystem,  // SDL's own wait, which a key or the close button ends early
};

struct WaitState {
  bool windowOpen = false;
  // An event ended an earlier wait and is still queued: the window system's wait would end at
  // once.
  bool eventQueued = false;
  // A joystick or gamepad is plugged in. SDL 2 cannot then block in the window system: its wait
  // turns into a loop that looks at the devices every millisecond, a thousand wake-ups a second.
  bool joystickPresent = false;
  // The window system's connection can be waited on directly (an X desktop).
  bool connectionKnown = false;
};

// Waits shorter than this sleep on the clock alone: SDL's wait counts in whole milliseconds, and
// every wake-up costs more than the half millisecond it could round away. The connection's own
// wait counts in nanoseconds and has no such floor.
constexpr int64_t kEventWaitFromNs = 4'000'000;

// How to sleep for `spanNs` (what is left until the deadline) in `state`.
Wait chooseWait(int64_t spanNs, const WaitState& state);

// Without a view of the connection, or with a joystick that SDL can only look at, events are
// read this often at most: input stays well inside a frame while the host stays cheap.
constexpr int64_t kReadIntervalNs = 4'000'000;
// With a view of the connection they are read when they are there, and besides this often for
// what arrives by other ways (a gamepad plugged in, SDL's own upkeep).
constexpr int64_t kUpkeepIntervalNs = 500'000'000;

struct ReadState {
  bool connectionKnown = false;
  bool joystickPresent = false;
  // Something arrived on the connection during a wait, or the client library holds events
  // already read from it.
  bool dataArrived = false;
  int64_t sinceLastReadNs = 0;
};

// True when the pump must read the window system's events now.
bool readEventsNow(const ReadState& state);

}  // namespace pc::sdl
