#include <gtest/gtest.h>

#include <cstdint>

#include "pc/sdl/wait_choice.h"

using pc::sdl::chooseWait;
using pc::sdl::kEventWaitFromNs;
using pc::sdl::kReadIntervalNs;
using pc::sdl::kUpkeepIntervalNs;
using pc::sdl::readEventsNow;
using pc::sdl::ReadState;
using pc::sdl::Wait;
using pc::sdl::WaitState;

// The window system's wait only where it sleeps: a window to wait on, nothing queued that would
// end it at once, no joystick that turns it into a millisecond loop, and long enough to be worth
// its whole-millisecond rounding, unless the connection itself can be waited on, to the
// nanosecond. Everything else sleeps on the clock.
TEST(WindowHostWait, WindowSystemWaitOnlyWhereItSleeps) {
  constexpr int64_t ms = 1'000'000;
  const struct {
    const char* what;
    int64_t span;
    WaitState state;
    Wait wait;
  } cases[] = {
      {"deadline passed", -ms, {true, false, false}, Wait::none},
      {"deadline now", 0, {true, false, false}, Wait::none},
      {"deadline passed, pad in", -ms, {true, false, true}, Wait::none},
      {"long wait, window, nothing else", 10 * ms, {true, false, false}, Wait::windowSystem},
      {"at the threshold", kEventWaitFromNs, {true, false, false}, Wait::windowSystem},
      {"just short of it", kEventWaitFromNs - 1, {true, false, false}, Wait::clock},
      {"no window yet", 10 * ms, {false, false, false}, Wait::clock},
      {"an event still queued", 10 * ms, {true, true, false}, Wait::clock},
      {"a joystick plugged in", 10 * ms, {true, false, true}, Wait::clock},
      {"a joystick and a short wait", ms, {true, false, true}, Wait::clock},
      {"connection, long wait", 10 * ms, {true, false, false, true}, Wait::connection},
      {"connection, short wait", ms / 2, {true, false, false, true}, Wait::connection},
      {"connection, deadline passed", 0, {true, false, false, true}, Wait::none},
      {"connection, an event still queued", 10 * ms, {true, true, false, true}, Wait::clock},
      {"connection, a joystick plugged in", 10 * ms, {true, false, true, true}, Wait::clock},
      {"connection, no window", 10 * ms, {false, false, false, true}, Wait::clock},
  };
  for (const auto& c : cases) EXPECT_EQ(chooseWait(c.span, c.state), c.wait) << c.what;
}

// Events are read when something arrived, and otherwise only on an interval: a short one where
// nothing shows what arrives (no view of the connection, or a joystick SDL can only look at),
// a long one for SDL's upkeep where the connection is watched.
TEST(WindowHostWait, EventsReadWhenTheyArriveOrOnAnInterval) {
  const struct {
    const char* what;
    ReadState state;
    bool read;
  } cases[] = {
      {"watched, nothing arrived", {true, false, false, kReadIntervalNs}, false},
      {"watched, nothing arrived, just short of the upkeep", {true, false, false, kUpkeepIntervalNs - 1}, false},
      {"watched, upkeep due", {true, false, false, kUpkeepIntervalNs}, true},
      {"watched, data arrived at once", {true, false, true, 0}, true},
      {"unwatched, short of the interval", {false, false, false, kReadIntervalNs - 1}, false},
      {"unwatched, interval over", {false, false, false, kReadIntervalNs}, true},
      {"unwatched, an event queued", {false, false, true, 0}, true},
      {"watched but a joystick in, interval over", {true, true, false, kReadIntervalNs}, true},
      {"watched but a joystick in, short of it", {true, true, false, kReadIntervalNs - 1}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(readEventsNow(c.state), c.read) << c.what;
}
