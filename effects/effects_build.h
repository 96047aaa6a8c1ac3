// The effects' build: which version of the explosions, items and medals a program plays.
// Installed by the program before any effect exists (stage/stage_build.h); every switch has
// stage 2's value unless a program names it.
#pragma once
#include <cstdint>

// Which build of the effects, items, medals and explosions runs. The later one (debris that
// lands in a ground burst, straight sparks, walking medals, pickup sounds on voice 7 ...) is an
// addition to the same classes, chosen here.
enum class EffectsBuild {
  first,  // stage 2 and the title
  later,  // stages 5 and 6
};

// The explosions, items and medals.
struct EffectSwitches {
  EffectsBuild build = EffectsBuild::first;
  // Whether explosions A-D, items and medals, which fly above the ground, keep the shadow flag
  // they were made with; off, they clear it as they are made.
  bool airborneShadows = false;
};

void installEffectSwitches(const EffectSwitches& switches);
const EffectSwitches& effectSwitches();

// Whether the later build of the effects runs.
inline bool laterEffects() { return effectSwitches().build == EffectsBuild::later; }
