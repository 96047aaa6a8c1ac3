#include "engine/profile.h"

#include <cassert>

#include "engine/back_buffer.h"
#include "engine/game_object.h"
#include "engine/object_list.h"

namespace {
ObjectSwitches installed;
bool wasInstalled = false;
}  // namespace

void installObjectSwitches(const ObjectSwitches& switches) {
  // Objects listed under one build would run half their life under another.
  assert(objectList.empty() && "the object switches are installed before any object exists");
  installed = switches;
  wasInstalled = true;
  // Objects built before main (the tally objects) were made with the flag on whatever this
  // says; harmless, none of them blinks.
  shadowDefault = switches.shadowAtCreation ? 1 : 0;
  spriteRows = switches.spriteRows;
}

const ObjectSwitches& objectSwitches() {
  assert(wasInstalled && "main installs the object switches before any object runs");
  return installed;
}
