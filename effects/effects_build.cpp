/*
 * Keeps the switches in file-level state; they are written once before any object exists and then
 * read.
 */
#include "effects/effects_build.h"

#include <cassert>

#include "engine/object_list.h"

namespace {
EffectSwitches installed;
bool wasInstalled = false;
}  // namespace

void installEffectSwitches(const EffectSwitches& switches) {
  // Changing the build while objects live would mix both builds' behaviour.
  assert(objectList.empty() && "the effect switches are installed before any object exists");
  installed = switches;
  wasInstalled = true;
}

const EffectSwitches& effectSwitches() {
  assert(wasInstalled && "main installs the effect switches before any object runs");
  return installed;
}
