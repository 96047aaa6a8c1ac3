// A walk through the setup program's dialogs as a user makes it: keys a quarter of a second
// apart, each held for 50 ms. The same walk drives the headless host (as an input script) and
// the window (as xdotool commands).
#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace key_walk {

struct Step {
  // The input script's key name; "close" for the window's close button; empty for a step
  // that only waits.
  std::string key;
  std::string shot;  // a screenshot when the program next waits for a key (or now, for a wait)
};

constexpr double kStart = 0.5;
constexpr double kPitch = 0.25;

inline std::string seconds(double t) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", t);
  return text;
}

// The input script: the walk's keys from 0.5 s on; `extra` lines go first (sticks plugged).
inline std::string script(const std::vector<Step>& walk, const std::string& extra = "") {
  std::string text = extra;
  double t = kStart;
  for (const Step& step : walk) {
    const std::string at = seconds(t);
    if (step.key == "close") {
      text += at + " close\n";
    } else if (!step.key.empty()) {
      text += at + " press " + step.key + "\n";
      if (!step.shot.empty()) text += at + " screenshot " + step.shot + " at-key-wait\n";
      text += seconds(t + 0.05) + " release " + step.key + "\n";
    } else if (!step.shot.empty()) {
      text += at + " screenshot " + step.shot + "\n";
    }
    t += kPitch;
  }
  return text;
}

// The time after the walk's last key.
inline double end(const std::vector<Step>& walk) { return kStart + kPitch * static_cast<double>(walk.size()); }

// xdotool's names of the keys the walks use.
inline std::string xdotoolKey(const std::string& key) {
  static const std::map<std::string, std::string> names = {
      {"enter", "Return"}, {"esc", "Escape"},  {"up", "Up"}, {"down", "Down"}, {"kp2", "KP_Down"},
      {"kp8", "KP_Up"},    {"space", "space"}, {"z", "z"},   {"left", "Left"}, {"right", "Right"}};
  const auto it = names.find(key);
  return it == names.end() ? key : it->second;
}

// A shell command typing the walk into the window named Pelk.
inline std::string xdotool(const std::vector<Step>& walk) {
  std::string text = "xdotool search --sync --name Pelk windowfocus --sync; sleep " + seconds(kStart);
  for (const Step& step : walk) {
    if (!step.key.empty()) text += "; xdotool key --delay 50 " + xdotoolKey(step.key);
    text += "; sleep " + seconds(kPitch);
  }
  return text;
}

// The walk of a new user: music "OKSORI professional"; sound "Sound Blaster" with Detect, then
// the Sound Blaster dialog again for the port (one down) and a look at the IRQ and DMA
// pickers; 2P on the joystick; 1P's Fire tried on 2P's Bomb key (Z), then Space; saved.
// Keypad arrows move too, NumLock on or off.
inline std::vector<Step> newUser() {
  return {{"enter", "music-dialog.png"},
          {"down", ""},
          {"down", ""},
          {"enter", "setup-screen.png"},
          {"down", ""},
          {"enter", "sound-dialog.png"},
          {"enter", "blaster-dialog.png"},
          {"enter", ""},
          {"enter", ""},
          {"kp2", ""},
          {"enter", "port-picker.png"},
          {"down", ""},
          {"enter", ""},
          {"down", ""},
          {"enter", "irq-picker.png"},
          {"esc", ""},
          {"down", ""},
          {"enter", "dma-picker.png"},
          {"esc", ""},
          {"esc", ""},
          {"esc", ""},
          {"down", ""},
          {"enter", "player-picker.png"},
          {"down", ""},
          {"enter", "controller-dialog.png"},
          {"down", ""},
          {"down", ""},
          {"enter", ""},
          {"kp2", ""},
          {"enter", ""},
          {"enter", ""},
          {"down", ""},
          {"down", ""},
          {"down", ""},
          {"down", ""},
          {"enter", ""},
          {"", "key-awaited.png"},
          {"z", "key-defined-box.png"},
          {"enter", ""},
          {"space", ""},
          {"esc", ""},
          {"kp8", ""},
          {"kp8", ""},
          {"kp8", ""},
          {"kp8", ""},
          {"enter", ""}};
}

// The file that walk saves: music 3, sound 1, 2P on the joystick, port 250h, IRQ 10 and DMA 1
// (Detect's 240h, 5, 3, then BLASTER's I10 and D1), 1P's Fire on Space, the joystick's
// centre as measured (288 at rest, 1024 with none), and the install directory of
// /opt/pelk/key.
inline std::vector<uint8_t> newUserFile(int32_t centre) {
  std::vector<uint8_t> b = {3,    1,    0,    2,    0x50, 0x02, 10,   1,    0x48, 0x50,
                            0x4B, 0x4D, 0x39, 0x1D, 0x17, 0x25, 0x24, 0x26, 0x2D, 0x2C};
  for (int axis = 0; axis < 2; ++axis)
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(centre >> (8 * i)));
  for (int v : {0x21, 0x40, 0, 0, 0, 0, 0x0F, 0, 0, 0, 0x7F, 0, 0, 0, 0xC8, 0, 0, 0, 0, 0, 0, 0})
    b.push_back(static_cast<uint8_t>(v));
  const std::string dir = "/opt/pelk/";
  b.insert(b.end(), dir.begin(), dir.end());
  b.resize(100, 0);
  return b;
}

}  // namespace key_walk
