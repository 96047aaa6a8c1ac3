/*
 * Holds one copy of the ship switches: installShipSwitches stores them while the object list is
 * still empty, and shipSwitches returns them, asserting they were installed.
 */
#include "player/ship_build.h"

#include <cassert>

#include "engine/object_list.h"

namespace {
ShipSwitches installed;
bool wasInstalled = false;
}  // namespace

void installShipSwitches(const ShipSwitches& switches) {
  assert(objectList.empty() && "the ship switches are installed before any object exists");
  installed = switches;
  wasInstalled = true;
}

const ShipSwitches& shipSwitches() {
  assert(wasInstalled && "main installs the ship switches before any object runs");
  return installed;
}
