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

struct EngineProfile {
  SecondPass secondPass;
  // The first object-list slot searched when a ground target is registered (TargetTable::addHigh).
  int32_t highTargetFirstSlot;
  // Whether markDirty also marks the shadow box of an object whose shadow flag is set (the
  // later build marks the image box only).
  bool markShadowBox;
};

inline constexpr EngineProfile kStage2{SecondPass::blink, 300, true};

// Only while no object is listed.
void installEngineProfile(const EngineProfile& profile);
const EngineProfile& engineProfile();
