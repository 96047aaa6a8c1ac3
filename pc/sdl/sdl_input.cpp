/*
 * Turns SDL events into calls on the emulated PC's devices. Keys become set-1 make and break
 * codes, relative mouse motion becomes whole mouse counts with the fractions carried over, and up
 * to two game controllers become joysticks in slots 0 and 1. Input remembers which keys and mouse
 * buttons it reported as down, so a release is sent only for something pressed, and focusLost can
 * release them all at once. The destructor closes open controllers, and it quits the subsystem
 * only if start succeeded.
 */
#include "pc/sdl/sdl_input.h"

#include <algorithm>
#include <cmath>

#include "pc/game_port.h"
#include "pc/keyboard_controller.h"
#include "pc/mouse_driver.h"
#include "pc/options.h"
#include "pc/sdl/keymap.h"

namespace pc::sdl {
namespace {

// A binding name is tried both as a button and as an axis. An axis counts only past 16384, about
// half its positive range, so a trigger needs a firm pull.
bool anyHeld(SDL_GameController* controller, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button != SDL_CONTROLLER_BUTTON_INVALID && SDL_GameControllerGetButton(controller, button)) return true;
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
    if (axis != SDL_CONTROLLER_AXIS_INVALID && SDL_GameControllerGetAxis(controller, axis) > 16384) return true;
  }
  return false;
}

// The d-pad wins over the stick while it is pressed, as a digital joystick would.
int axisValue(SDL_GameController* controller, SDL_GameControllerAxis axis, SDL_GameControllerButton minus,
              SDL_GameControllerButton plus) {
  if (SDL_GameControllerGetButton(controller, minus)) return -32768;
  if (SDL_GameControllerGetButton(controller, plus)) return 32767;
  return SDL_GameControllerGetAxis(controller, axis);
}

// Anything but left, right or middle sets known to false, and the returned value must then be
// ignored.
MouseButton buttonOf(uint8_t sdlButton, bool& known) {
  known = true;
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return kMouseLeft;
    case SDL_BUTTON_RIGHT:
      return kMouseRight;
    case SDL_BUTTON_MIDDLE:
      return kMouseMiddle;
    default:
      known = false;
      return kMouseLeft;
  }
}

}  // namespace

void Input::start() {
  // Until one initialisation succeeds, each call tries again.
  if (!started_) started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Input::~Input() {
  for (Pad& pad : pads_)
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Input::key(const SDL_KeyboardEvent& event) {
  const SDL_Scancode scancode = event.keysym.scancode;
  const auto code = setOneCode(scancode);
  if (!code) return;
  if (event.type == SDL_KEYDOWN) {
    held_.set(scancode);
    keyboardPress(code->code, code->extended);  // SDL's repeats are the keyboard's typematic makes
  } else if (held_.test(scancode)) {
    held_.reset(scancode);
    keyboardRelease(code->code, code->extended);
  }
}

void Input::mouse(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) {
    // Mouse counts keep their fractions, so a slow speed setting still moves.
    const double speed = hostOptions().mouseSpeed;
    // Example: at speed 0.4, three moves of xrel 1 leave rests of 0.4 and 0.8, then 1.2, which
    // sends 1 and keeps 0.2. trunc rounds toward zero, so negative motion keeps a negative rest.
    mickeyRestX_ += event.motion.xrel * speed;
    mickeyRestY_ += event.motion.yrel * speed;
    const double wholeX = std::trunc(mickeyRestX_), wholeY = std::trunc(mickeyRestY_);
    mickeyRestX_ -= wholeX;
    mickeyRestY_ -= wholeY;
    if (wholeX != 0 || wholeY != 0) mouseMove(static_cast<int>(wholeX), static_cast<int>(wholeY));
    return;
  }
  bool known = false;
  const MouseButton button = buttonOf(event.button.button, known);
  if (!known) return;
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  // A repeated down or up is dropped, so the driver only hears changes.
  if (buttons_[button] == down) return;
  buttons_[button] = down;
  mouseButton(button, down);
}

int Input::slotOf(SDL_JoystickID instance) const {
  // Empty slots are skipped by their null controller, so their instance of -1 is never compared.
  for (int slot = 0; slot < 2; ++slot)
    if (pads_[static_cast<size_t>(slot)].controller && pads_[static_cast<size_t>(slot)].instance == instance)
      return slot;
  return -1;
}

void Input::gamepad(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    for (int slot = 0; slot < 2; ++slot) {
      Pad& pad = pads_[static_cast<size_t>(slot)];
      if (pad.controller) continue;
      pad.controller = SDL_GameControllerOpen(event.cdevice.which);
      if (!pad.controller) return;
      pad.instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.controller));
      // slotOf scans from slot 0, so a device already open in slot 0 is found there instead of in
      // this slot.
      if (slotOf(pad.instance) != slot) {  // already open in the other slot
        SDL_GameControllerClose(pad.controller);
        pad = Pad{};
        return;
      }
      joystickPlug(slot, true);
      sendPad(slot);
      return;
    }
    return;  // a third controller waits until a slot is free
  }
  // Other controller events carry the instance ID, not a device index. Events from controllers
  // that hold no slot are ignored.
  const int slot = slotOf(event.cdevice.which);
  if (slot < 0) return;
  Pad& pad = pads_[static_cast<size_t>(slot)];
  if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    SDL_GameControllerClose(pad.controller);
    pad = Pad{};
    // The slot stays plugged: with no controller, sendPad returns early, so nothing new is sent.
    joystickPlug(slot, true);  // the stick reads at rest until another controller takes the slot
    return;
  }
  // Any button or axis change resends the pad's whole state.
  sendPad(slot);
}

void Input::sendPad(int slot) {
  SDL_GameController* c = pads_[static_cast<size_t>(slot)].controller;
  if (!c) return;
  joystickAxis(
      slot, 0,
      axisValue(c, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
  joystickAxis(slot, 1,
               axisValue(c, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  // The fire and bomb binding lists are read from the options on every send.
  joystickButton(slot, 0, anyHeld(c, hostOptions().padFire));
  joystickButton(slot, 1, anyHeld(c, hostOptions().padBomb));
}

void Input::focusLost() {
  focused_ = false;
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    if (!held_.test(static_cast<size_t>(scancode))) continue;
    // held_ stores only scancodes, so each code is looked up again for its release.
    if (const auto code = setOneCode(static_cast<SDL_Scancode>(scancode))) keyboardRelease(code->code, code->extended);
  }
  held_.reset();
  for (int b = 0; b < 3; ++b) {
    if (buttons_[static_cast<size_t>(b)]) mouseButton(static_cast<MouseButton>(b), false);
    buttons_[static_cast<size_t>(b)] = false;
  }
  updateCapture();
}

void Input::updateCapture() {
  // The early return calls SDL only when the wanted state actually changes.
  const bool want = focused_ && mouseCallbackInstalled();
  if (want == captured_) return;
  captured_ = want;
  SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
}

}  // namespace pc::sdl
