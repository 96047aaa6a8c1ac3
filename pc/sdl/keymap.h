// SDL scancodes to the set-1 codes a PC keyboard sends (102/105-key layout).
#pragma once
#include <SDL_scancode.h>

#include <optional>

#include "pc/key_names.h"

namespace pc {

// The key's set-1 code, with whether it is sent behind E0; nothing for keys a PC keyboard of
// the period did not have, and for Pause, whose E1 sequence would read as a held Ctrl.
std::optional<KeyCode> setOneCode(SDL_Scancode scancode);

}  // namespace pc
