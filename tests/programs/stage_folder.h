// A game folder for the stage programs' tests: the archive (the game's own, or with entries
// replaced), pelk.cfg, the hand-over files of a new game, and runs of a stage program in it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/programs/run_program.h"

void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> readBytes(const std::filesystem::path& path);
// Little-endian int32 words.
std::vector<uint8_t> words(std::initializer_list<int32_t> values);
// Word `i` of such bytes (a hand-over file's), which must hold it.
int32_t wordAt(const std::vector<uint8_t>& bytes, size_t i);

// pelk.cfg as the setup program writes it: music and sound device, both controllers.
std::vector<uint8_t> config(uint8_t music, uint8_t sound, uint8_t controller1 = 0, uint8_t controller2 = 0);
// "$$i.$$$" and the ships' files of a new game.
void newGameFiles(const std::filesystem::path& dir, int32_t lives1, int32_t lives2, int32_t credits);
// A fresh folder with the archive, pelk.cfg (digitised music and sound) and a new game's files.
std::filesystem::path gameFolder(int32_t lives1 = 3, int32_t lives2 = 0, int32_t credits = 3);
// The bytes of entry `name` of the archive in `dir`; empty when it has none.
std::vector<uint8_t> archiveEntry(const std::filesystem::path& dir, const std::string& name);
// The game's own archive with entries replaced; an empty replacement leaves the entry out, and
// the entries `keptEmpty` names stay in with no bytes.
void useArchive(const std::filesystem::path& dir, const std::map<std::string, std::vector<uint8_t>>& replacements,
                const std::vector<std::string>& keptEmpty = {});
// A stage script of no records.
inline const std::vector<uint8_t> kNoRecords = {0, 0, 0, 0};
// Scripts of no records: nothing spawns, the boss still comes.
inline const std::map<std::string, std::vector<uint8_t>> kEmptyScript = {{"stage21.scr", kNoRecords},
                                                                         {"stage22.scr", kNoRecords}};
// The same for stage 6: nothing spawns, the final boss never comes.
inline const std::map<std::string, std::vector<uint8_t>> kEmptyStage6Script = {{"sortie61.scr", kNoRecords},
                                                                               {"sortie62.scr", kNoRecords}};

// The built program of that name ("sortie2"); fails the test for a name it does not know.
std::string stageProgramPath(const std::string& program);
// The stage program headless in `dir` with the input script, tracing to trace.txt (run limit
// 120 s); `wrapper` (ending in a space) comes before the program on the command line.
ProgramRun play(const std::string& program, const std::filesystem::path& dir, const std::string& input,
                const std::string& arguments = "15 200 127 ./", std::map<std::string, std::string> settings = {},
                const std::string& wrapper = "");

// An input script's time `ms` milliseconds after the start ("12.040").
std::string scriptTime(int ms);

// An input script's lines for key presses from `start`, a fifth of a second apart, each held for
// 40 ms. A single capital ("H") is typed with Shift.
std::string typedKeys(std::initializer_list<std::string> names, double start = 1.0);

// A start-up that must fail: the folder spoiled one way, the program run with these arguments and
// host settings, the message it must print.
struct StartUpFailure {
  const char* name;
  const char* arguments;
  std::function<void(const std::filesystem::path& dir)> spoil;
  std::map<std::string, std::string> settings;
  std::string message;
};
// Each case in a fresh game folder: the program ends non-zero with its message, never sets a
// video mode, and leaves "$$i.$$$" as it found it and "$$1.$$$" byte for byte.
void expectStartUpFailures(const std::string& program, const std::vector<StartUpFailure>& cases);

// Whether any of the three hand-over files is in `dir`.
bool handoverLeft(const std::filesystem::path& dir);
// The PC time of the first trace line with `event` after its time; -1 when there is none.
double traceTime(const std::string& trace, const std::string& event);

// The end fades of a run that ends by Esc or game over with the input script `input`: a second
// identical run takes a picture every 5 ms through the last 0.8 s before the keyboard is given
// back, and one 1 ms before it.
struct EndFades {
  int mostRed = 0;  // the most pixels of the red tint (63, 10, 10) in one picture
  int black = 0;    // black pixels in the last picture
};
EndFades endFades(const std::string& program, const std::filesystem::path& dir, const std::string& input);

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
