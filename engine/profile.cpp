#include "engine/profile.h"

#include <cassert>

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
}

const EngineProfile& engineProfile() {
  assert(wasInstalled && "main installs the engine profile before any object runs");
  return installed;
}
