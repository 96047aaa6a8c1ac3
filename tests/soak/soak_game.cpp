// Makes one game of a soak: pelk.cfg, the hand-over files and a random input script for a stage
// program, all from a seed, so that a run that finds something can be played again.
// Usage: soak_game FOLDER SEED SECONDS
//   FOLDER gets pelk.cfg, "$$i.$$$", "$$1.$$$" (and "$$2.$$$" for two players) and input.txt: the
//   game keys of both players held and let go, typematic repeats, other keys, mouse motion and
//   buttons, a joystick's motion and buttons, over SECONDS of PC time.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/config.h"
#include "engine/game_handover.h"
#include "player/player_handover.h"

namespace {

template <class Bytes>
bool writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

class Script {
 public:
  Script(uint32_t seed, double seconds) : random_(seed), seconds_(seconds) {}

  std::string make() {
    add(0.05, "stick A plug");
    for (double t = 0.1; t < seconds_; t += between(0.02, 0.3)) event(t);
    return text_;
  }

 private:
  double between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  template <size_t N>
  const char* pick(const char* const (&names)[N]) {
    return names[below(static_cast<int>(N))];
  }
  void add(double t, const std::string& line) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", t);
    text_ += stamp + line + "\n";
  }

  void event(double t) {
    // Both players' keys as the default pelk.cfg has them, and keys the game has no use for.
    static constexpr const char* kGameKeys[] = {"up", "down", "left", "right", "lalt", "lctrl",
                                                "i",  "k",    "j",    "l",     "x",    "z"};
    static constexpr const char* kOtherKeys[] = {"p", "space",  "enter", "f1",       "1",       "kp5",   "tab",
                                                 "q", "lshift", "home",  "capslock", "numlock", "rctrl", "ralt"};
    const int kind = below(100);
    if (kind < 45) {  // a game key pressed or let go
      const std::string key = pick(kGameKeys);
      if (held_.erase(key) != 0) {
        add(t, "release " + key);
      } else {
        held_.insert(key);
        add(t, "press " + key);
      }
    } else if (kind < 55 && !held_.empty()) {  // the keyboard's typematic repeat of a held key
      auto it = held_.begin();
      std::advance(it, below(static_cast<int>(held_.size())));
      add(t, "repeat " + *it);
    } else if (kind < 62) {  // a key tapped that the game has no use for
      const std::string key = pick(kOtherKeys);
      add(t, "press " + key);
      add(t + 0.01, "release " + key);
    } else if (kind < 77) {
      add(t, "mouse move " + std::to_string(below(81) - 40) + " " + std::to_string(below(81) - 40));
    } else if (kind < 83) {
      const char* button = below(2) ? "left" : "right";
      add(t, std::string("mouse ") + (below(2) ? "press " : "release ") + button);
    } else if (kind < 95) {
      add(t, "stick A move " + std::to_string(below(65536) - 32768) + " " + std::to_string(below(65536) - 32768));
    } else if (kind < 99) {
      add(t, std::string("stick A ") + (below(2) ? "press " : "release ") + std::to_string(1 + below(2)));
    } else if (below(60) == 0) {  // now and then Esc, which ends the game: the soak starts another
      add(t, "press esc");
      add(t + 0.01, "release esc");
    }
  }

  std::mt19937 random_;
  double seconds_;
  std::set<std::string> held_;
  std::string text_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: soak_game FOLDER SEED SECONDS\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const auto seed = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
  const double seconds = std::strtod(argv[3], nullptr);
  std::mt19937 random(seed);
  const auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

  // Every device set-up the game knows, and one or two players on keyboard, mouse or stick.
  Config config;
  config.musicDevice = static_cast<uint8_t>(below(3));
  config.soundDevice = static_cast<uint8_t>(below(2));
  config.controllers = {static_cast<uint8_t>(below(3)), static_cast<uint8_t>(below(2) * 2)};
  const bool twoPlayers = below(2) == 1;
  GameHandover game;
  game.credits = 9;
  game.lives[0] = 9;
  game.lives[1] = twoPlayers ? 9 : 0;
  game.bombs[0] = game.bombs[1] = 2;
  PlayerHandover ship1, ship2;
  ship2.shipType = 2;
  ship2.variant = 1;
  ship1.mainWeapon = below(2);
  ship2.sideWeapon = below(4);

  bool ok = writeFile(folder + kConfigFileName, encodeConfig(config)) &&
            writeFile(folder + kGameHandoverName, encodeGameHandover(game, 0)) &&
            writeFile(folder + kPlayer1HandoverName, encodePlayerHandover(ship1)) &&
            writeFile(folder + "input.txt", Script(seed, seconds).make());
  if (twoPlayers) ok = ok && writeFile(folder + kPlayer2HandoverName, encodePlayerHandover(ship2));
  if (!ok) {
    std::fprintf(stderr, "soak_game: cannot write into %s\n", folder.c_str());
    return 1;
  }
  std::printf("music %d, sound %d, controllers %d %d, %s\n", config.musicDevice, config.soundDevice,
              config.controllers[0], config.controllers[1], twoPlayers ? "two players" : "one player");
  return 0;
}
