// A stage program's command line: frame period, effect volume, music volume and the directory of
// pelk.cfg and the hand-over files. All four are required.
#pragma once
#include <cstdint>
#include <string>

struct StageArguments {
  int32_t framePeriod = 0;   // ticks, 0 to kMostFrameDelay (25), as pelk.cfg gives it
  int32_t effectVolume = 0;  // 0-255
  int32_t musicVolume = 0;   // 0-255
  std::string directory;     // a prefix: empty, or ending in '/'
};

// A decimal number as the C library reads one: leading blanks, one sign, digits up to the first
// other character, none giving 0; a value beyond int32 stops at its end instead of wrapping.
int32_t parseDecimal(const char* text);

// False, with the usage message in `why`, when an argument is missing. Numbers are clamped to
// their ranges.
bool parseStageArguments(int argc, const char* const* argv, StageArguments& arguments, std::string& why);
