// A game folder for the stage programs' tests: the archive (the game's own, or with entries
// replaced), pelk.cfg, the hand-over files of a new game, and runs of a stage program in it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/programs/run_program.h"

void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> readBytes(const std::filesystem::path& path);
// Little-endian int32 words.
std::vector<uint8_t> words(std::initializer_list<int32_t> values);

// pelk.cfg as the setup program writes it: music and sound device, both controllers.
std::vector<uint8_t> config(uint8_t music, uint8_t sound, uint8_t controller1 = 0, uint8_t controller2 = 0);
// "$$i.$$$" and the ships' files of a new game.
void newGameFiles(const std::filesystem::path& dir, int32_t lives1, int32_t lives2, int32_t credits);
// A fresh folder with the archive, pelk.cfg (digitised music and sound) and a new game's files.
std::filesystem::path gameFolder(int32_t lives1 = 3, int32_t lives2 = 0, int32_t credits = 3);
// The game's own archive with entries replaced; an empty replacement leaves the entry out.
void useArchive(const std::filesystem::path& dir, const std::map<std::string, std::vector<uint8_t>>& replacements);
// No stage script: nothing spawns, the boss still comes.
inline const std::map<std::string, std::vector<uint8_t>> kEmptyScript = {{"stage21.scr", {}}, {"stage22.scr", {}}};

// The built program of that name ("sortie2"); fails the test for a name it does not know.
std::string stageProgramPath(const std::string& program);
// The stage program headless in `dir` with the input script, tracing to trace.txt (run limit
// 120 s); `wrapper` (ending in a space) comes before the program on the command line.
ProgramRun play(const std::string& program, const std::filesystem::path& dir, const std::string& input,
                const std::string& arguments = "15 200 127 ./", std::map<std::string, std::string> settings = {},
                const std::string& wrapper = "");

// An input script's lines for key presses from `start`, a fifth of a second apart, each held for
// 40 ms. A single capital ("H") is typed with Shift.
std::string typedKeys(std::initializer_list<std::string> names, double start = 1.0);

// The sounds the trace shows: when, on which voice, how long the sample is.
struct SoundStart {
  double at;
  int voice;
  int length;
};
std::vector<SoundStart> soundStarts(const std::string& trace);

// Ticks of the sound kit's clock (1193182 / 2125 Hz) in seconds.
constexpr double kTick = 2125.0 / 1193182.0;

// The first frame of the main loop: the warp sound, the second sound on voice 5 after the
// intro's "ready.wav"; -1 when there is none.
double warpStart(const std::string& trace);
