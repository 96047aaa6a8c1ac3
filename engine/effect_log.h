// The note of every death effect asked for, in order, while the effects are only noted.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct EffectNote {
  std::string kind;
  int32_t x, y;
  int32_t a, b;  // the velocity, the count or the direction
};

extern std::vector<EffectNote> effectLog;
