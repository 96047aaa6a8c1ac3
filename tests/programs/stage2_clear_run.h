// A game that flies sortie2 through the whole of stage 2 and clears it: two ships handed over at
// full power with lives and credits to spare, whose players tap fire all the time and their bomb
// keys now and then (which also lets a player who lost the last life continue). Nothing steers:
// the ships stay where they start, under the boss's wide hull. Shared by the program test and the
// benchmark.
#pragma once
#include <filesystem>
#include <string>

// PC seconds after which the run has surely ended; the stage with its boss takes about 6.5 minutes.
constexpr int kStage2ClearRunLimit = 900;

// Writes pelk.cfg, "$$i.$$$", "$$1.$$$", "$$2.$$$" and the input script `input.txt` into `dir`
// and links the archive there. `screenshot` (may be empty) is taken at `screenshotAt` seconds.
void prepareStage2Clear(const std::filesystem::path& dir, const std::string& archive, const std::string& screenshot,
                        double screenshotAt);
