#include <gtest/gtest.h>

#include <cstdint>

#include "pc/sdl/wait_choice.h"

using pc::sdl::chooseWait;
using pc::sdl::kEventWaitFromNs;
using pc::sdl::Wait;
using pc::sdl::WaitState;

// The window system's wait only where it sleeps: a window to wait on, nothing queued that would
// end it at once, no joystick that turns it into a millisecond loop, and long enough to be worth
// its whole-millisecond rounding. Everything else sleeps on the clock.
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
  };
  for (const auto& c : cases) EXPECT_EQ(chooseWait(c.span, c.state), c.wait) << c.what;
}
