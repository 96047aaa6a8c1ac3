/*
 * Keeps the program's enemy switches, copied in once while no object exists; reading them asserts
 * they were installed.
 */
#include "enemies/enemy_build.h"

#include <cassert>

#include "engine/object_list.h"

namespace {
EnemySwitches installed;
// Set only by installEnemySwitches, and checked by each read.
bool wasInstalled = false;
}  // namespace

void installEnemySwitches(const EnemySwitches& switches) {
  assert(objectList.empty() && "the enemy switches are installed before any object exists");
  installed = switches;
  wasInstalled = true;
}

const EnemySwitches& enemySwitches() {
  assert(wasInstalled && "main installs the enemy switches before any object runs");
  return installed;
}
