/*
 * Reads a stage program's four arguments, parsing the three numbers with parseDecimal and clamping
 * each to its range.
 */
#include "stage/stage_arguments.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/config.h"

int32_t parseDecimal(const char* text) {
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\f' || *text == '\v') ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  int64_t value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
    value = std::min<int64_t>(value * 10 + (*text - '0'), int64_t{std::numeric_limits<int32_t>::max()} + 1);
  value = negative ? -value : value;
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool parseStageArguments(int argc, const char* const* argv, StageArguments& arguments, std::string& why) {
  // argv[0] may be absent or null, so the usage line falls back to "sortie" for the program's
  // name.
  if (argc < 5) {
    why = std::string("usage: ") + (argc > 0 && argv[0] ? argv[0] : "sortie") +
          " <frame period> <effect volume 0-255> <music volume 0-255> <directory of pelk.cfg, ending in />";
    return false;
  }
  // A longer period would freeze the picture: a frame of 2^31 ticks never ends.
  arguments.framePeriod = std::clamp(parseDecimal(argv[1]), 0, kMostFrameDelay);
  arguments.effectVolume = std::clamp(parseDecimal(argv[2]), 0, 255);
  arguments.musicVolume = std::clamp(parseDecimal(argv[3]), 0, 255);
  arguments.directory = argv[4];
  return true;
}
