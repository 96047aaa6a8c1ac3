#include "engine/profile.h"

#include <cassert>

#include "engine/back_buffer.h"
#include "engine/game_object.h"
#include "engine/object_list.h"

namespace {
EngineProfile installed = kStage2;
bool wasInstalled = false;
}  // namespace

void installEngineProfile(const EngineProfile& profile) {
  // Objects listed under one profile would run half their life under another.
  assert(objectList.empty() && "the engine profile is installed before any object exists");
  installed = profile;
  wasInstalled = true;
  // Objects built before main (the tally objects) were made with the flag on whatever this
  // says; harmless, none of them blinks.
  shadowDefault = profile.objects.shadowAtCreation ? 1 : 0;
  spriteRows = profile.objects.spriteRows;
}

const EngineProfile& engineProfile() {
  assert(wasInstalled && "main installs the engine profile before any object runs");
  return installed;
}
