#include "pc/sdl/wait_choice.h"

namespace pc::sdl {

Wait chooseWait(int64_t spanNs, const WaitState& state) {
  if (spanNs <= 0) return Wait::none;
  // With a joystick present the clock's sleep is the cheap one. It ends at the next moment the
  // PC needs (an interrupt, a frame), and the pump that follows takes whatever came meanwhile
  // (keys, the pad) before the game runs on to read it.
  if (!state.windowOpen || state.eventQueued || state.joystickPresent) return Wait::clock;
  if (state.connectionKnown) return Wait::connection;
  return spanNs < kEventWaitFromNs ? Wait::clock : Wait::windowSystem;
}

bool readEventsNow(const ReadState& state) {
  if (state.dataArrived) return true;
  const bool watched = state.connectionKnown && !state.joystickPresent;
  return state.sinceLastReadNs >= (watched ? kUpkeepIntervalNs : kReadIntervalNs);
}

}  // namespace pc::sdl
