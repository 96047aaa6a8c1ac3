// The engine profile: the behaviour switches by which one engine plays the builds of several
// programs. Each program's main installs its profile before any object exists; nothing changes it
// afterwards.
#pragma once
#include <cstdint>

// What the object list does between its update pass and its draw pass.
enum class SecondPass {
  blink,  // blinking objects with their shadow flag set step their blink phase
  none,   // nothing: every object that blinks steps its phase while drawing
};

// Which build of the effects, items, medals and explosions runs. The later one (debris that
// lands in a ground burst, straight sparks, walking medals, pickup sounds on voice 7 ...) is an
// addition to the same classes, chosen here.
enum class EffectsBuild {
  first,  // stage 2 and the title
};

struct EngineProfile {
  SecondPass secondPass;
  // The first object-list slot searched when a ground target is registered (TargetTable::addHigh).
  int32_t highTargetFirstSlot;
  // Whether markDirty also marks the shadow box of an object whose shadow flag is set (the
  // later build marks the image box only).
  bool markShadowBox;
  EffectsBuild effects = EffectsBuild::first;
  // Whether explosions, items and medals, which fly above the ground, keep the shadow flag
  // every object is made with; off, they clear it as they are made.
  bool airborneShadows = false;
};

inline constexpr EngineProfile kStage2{SecondPass::blink, 300, true, EffectsBuild::first, false};

// Only while no object is listed.
void installEngineProfile(const EngineProfile& profile);
const EngineProfile& engineProfile();
