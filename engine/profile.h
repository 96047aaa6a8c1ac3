// The object switches: how the object list and the target table behave in the program that runs
// them. The layers above keep their own builds (player/ship_build.h, effects/effects_build.h,
// enemies/enemy_build.h); a stage program's record composes them all (stage/stage_build.h).
// Each program's main installs its switches before any object exists; nothing changes them
// afterwards. Every switch has stage 2's value unless a program names it.
#pragma once
#include <cstdint>

// What the object list does between its update pass and its draw pass.
enum class SecondPass {
  blink,    // blinking objects with their shadow flag set step their blink phase
  shadows,  // every object with its shadow flag set steps its blink and draws its shadow, rising
  none,     // nothing: every object that blinks steps its phase while drawing
};

// How a sprite's runs are placed in the back buffer's 400-byte view lines.
enum class SpriteRows {
  // By the image's byte address: a run past either end of its line goes on in the line beside
  // it. Stage 2's sliding banners reach past the margins this way and its picture shows it.
  byAddress,
  // Each run on its own line, placed by x and y, cut at the ends of that line.
  cutAtLineEnds,
};

// What the object list and the target table do.
struct ObjectSwitches {
  SecondPass secondPass = SecondPass::blink;
  // The first object-list slot searched when a ground target is registered (TargetTable::addHigh).
  int32_t highTargetFirstSlot = 300;
  // Whether markDirty also marks the shadow box of an object whose shadow flag is set (the
  // later build marks the image box only).
  bool markShadowBox = true;
  // The shadow flag every object is made with. Off where the object list has no blink pass:
  // there every blinking object, the ship included, steps its blink while drawing.
  bool shadowAtCreation = true;
  SpriteRows spriteRows = SpriteRows::byAddress;
};

// Only while no object is listed.
void installObjectSwitches(const ObjectSwitches& switches);
const ObjectSwitches& objectSwitches();
