// A game that flies a stage program through the whole of its stage and clears it: two ships
// handed over at full power with lives and credits to spare, whose players tap fire all the time
// and their bomb keys now and then (which also lets a player who lost the last life continue).
// Nothing steers: the ships stay where they start, under the bosses. Shared by the program tests
// and the benchmarks of sortie2 and sortie6.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// PC seconds after which the run has surely ended; stage 2 with its boss takes about 6.5 minutes,
// stage 6 about 4.
constexpr int kWholeStageRunLimit = 900;

// An input line more, besides the players' keys: "screenshot fight.png", "press p".
struct InputEvent {
  double at;  // PC seconds
  std::string what;
};

// PC seconds in which nobody fires or bombs (a boss left alive until the scroll holds for it).
struct CeaseFire {
  double from = 0;
  double to = 0;
};

// Writes pelk.cfg, "$$i.$$$" (nine credits, `lives` for each player), "$$1.$$$", "$$2.$$$" and
// the input script `input.txt` into `dir` and links the archive there, with the `events` among
// the players' keys.
void prepareWholeStage(const std::filesystem::path& dir, const std::string& archive,
                       const std::vector<InputEvent>& events, CeaseFire ceaseFire = {}, int32_t lives = 9);
