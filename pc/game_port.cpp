/*
 * Emulates the game port as one static GamePort: writePort turns each plugged stick's axis
 * positions into pulse lengths counted in port reads and restarts the count, and readPort sets
 * each axis bit while the count is below its pulse, then advances it. The joystick functions only
 * update the Stick records, which take effect at the next write.
 */
#include "pc/game_port.h"

#include <algorithm>
#include <array>

#include "pc/devices.h"
#include "pc/ports.h"

namespace pc {
namespace {

// Before the first write the count equals this, so every axis bit reads 0; an unplugged axis gets
// it as its pulse, so after a write its bit stays 1.
constexpr int64_t kNoStick = int64_t{1} << 40;  // outlasts any reading

struct Stick {
  bool plugged = false;
  std::array<int, 2> axes{};
  std::array<bool, 2> buttons{};
};

struct GamePort {
  std::array<Stick, 2> sticks;
  std::array<int64_t, 4> pulse{kNoStick, kNoStick, kNoStick, kNoStick};
  int64_t readsSinceStart = kNoStick;
};

GamePort& port() {
  static auto* p = new GamePort;
  return *p;
}

uint8_t readPort(uint16_t) {
  GamePort& g = port();
  uint8_t value = 0;
  for (int bit = 0; bit < 4; ++bit)
    if (g.readsSinceStart < g.pulse[static_cast<size_t>(bit)]) value |= static_cast<uint8_t>(1u << bit);
  // Button bits read 1 when released: stick 0 gives bits 4 and 5, stick 1 bits 6 and 7.
  for (int stick = 0; stick < 2; ++stick)
    for (int button = 0; button < 2; ++button)
      if (!g.sticks[static_cast<size_t>(stick)].buttons[static_cast<size_t>(button)])
        value |= static_cast<uint8_t>(0x10u << (stick * 2 + button));
  if (g.readsSinceStart < kNoStick) ++g.readsSinceStart;
  return value;
}

void writePort(uint16_t, uint8_t) {
  GamePort& g = port();
  for (int stick = 0; stick < 2; ++stick) {
    const Stick& s = g.sticks[static_cast<size_t>(stick)];
    for (int axis = 0; axis < 2; ++axis)
      g.pulse[static_cast<size_t>(stick * 2 + axis)] =
          s.plugged ? gamePortPulseReads(s.axes[static_cast<size_t>(axis)]) : kNoStick;
  }
  g.readsSinceStart = 0;
}

Stick* stickAt(int stick) { return stick == 0 || stick == 1 ? &port().sticks[static_cast<size_t>(stick)] : nullptr; }

}  // namespace

int gamePortPulseReads(int position) {
  const int p = std::clamp(position, -32768, 32767);
  // Centre 0 gives reading 288 and 574 reads; 32767 gives 288 + 274 = 562 and 1122 reads; -32768
  // gives 13 and 24 reads.
  const int reading = 288 + p * 275 / 32768;
  return 2 * (reading - 1);
}

void joystickPlug(int stick, bool plugged) {
  if (Stick* s = stickAt(stick)) *s = Stick{plugged, {}, {}};
}

void joystickAxis(int stick, int axis, int value) {
  if (Stick* s = stickAt(stick); s && (axis == 0 || axis == 1)) s->axes[static_cast<size_t>(axis)] = value;
}

void joystickButton(int stick, int button, bool down) {
  if (Stick* s = stickAt(stick); s && s->plugged && (button == 0 || button == 1))
    s->buttons[static_cast<size_t>(button)] = down;
}

void initGamePort() {
  port() = GamePort{};
  claimPorts(0x201, 0x201, readPort, writePort);
}

}  // namespace pc
