// Host input handed to the stand-in PC's devices: keys to the keyboard controller as set-1
// codes, pointer motion and buttons to the INT 33h driver, the first two game controllers to
// the game port as joysticks A and B.
#pragma once
#include <SDL.h>

#include <array>
#include <bitset>

namespace pc::sdl {

class Input {
 public:
  Input() = default;
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Starts the game controllers. The device scan it takes comes after the window has opened,
  // so the window shows without waiting for it.
  void start();
  void key(const SDL_KeyboardEvent& event);
  void mouse(const SDL_Event& event);
  void gamepad(const SDL_Event& event);
  // The window lost the keyboard: every key and button still down is released, so nothing
  // stays held while the player is elsewhere.
  void focusLost();
  void focusGained() { focused_ = true; }
  // The pointer is captured (relative mode) while the window has focus and the program has a
  // mouse callback installed.
  void updateCapture();

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID instance = -1;
  };
  void sendPad(int slot);
  int slotOf(SDL_JoystickID instance) const;

  std::bitset<SDL_NUM_SCANCODES> held_;
  std::array<bool, 3> buttons_{};
  std::array<Pad, 2> pads_{};
  double mickeyRestX_ = 0, mickeyRestY_ = 0;
  bool focused_ = true;
  bool captured_ = false;
  bool started_ = false;
};

}  // namespace pc::sdl
