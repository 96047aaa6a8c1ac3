// The bench builds of the stage programs with a gamepad plugged in: the program as shipped, with
// SDL's virtual game controller attached before it starts, so the window host's CPU use with a
// pad can be measured on a machine that has none (tests/bench/sortie2_cpu --pad). The window
// host finds and opens it as it would a real one. The pad is never moved.
#include <SDL.h>

#include <cstdio>

namespace {

bool plugIn() {
  // The machine keeps SIGINT and SIGTERM, as the window host asks of SDL too.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
    std::fprintf(stderr, "virtual pad: no joysticks here (%s)\n", SDL_GetError());
    return false;
  }
  // The layout of a common pad: two sticks and two triggers, the 15 standard buttons.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index < 0 || !SDL_IsGameController(index)) {
    std::fprintf(stderr, "virtual pad: could not be attached (%s)\n", SDL_GetError());
    return false;
  }
  return true;
}

const bool plugged = plugIn();

}  // namespace
