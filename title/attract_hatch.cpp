#include "title/attract_hatch.h"

#include "enemies/ground_turret.h"
#include "engine/object_list.h"
#include "frames/attract.h"

namespace fa = frames::attract;

namespace {
// The hatch lies over its cover, and both over any turret (ground targets from 300).
constexpr int32_t kHatchFirstSlot = 250;
constexpr int32_t kCoverFirstSlot = 270;
constexpr int32_t kHatchBottom = 230;
// The step in which the doors stand open far enough to let a turret out.
constexpr int32_t kReleaseStep = 1;
// The turret a hatch lets out, and how far beside the hatch it starts.
constexpr int32_t kReleasedLook[2] = {2, 3};
constexpr int32_t kReleaseOffset[2] = {4, -4};

bool belowHatchLine(GameObject* object) {
  if (object->y <= kHatchBottom) return false;
  objectList.remove(object);
  delete object;
  return true;
}
}  // namespace

bool TurretHatch::place(int32_t atX, int32_t atY, HatchSide hatchSide) {
  side = hatchSide;
  setAnimation(side == HatchSide::a ? fa::turretHatchA : fa::turretHatchB);
  setShadow(0);
  setPosition(atX, atY);
  // A hatch that finds no slot would never run nor be freed, and its cover would ride on alone.
  if (objectList.addFrom(kHatchFirstSlot, this) == 0) return false;
  spawn<HatchCover>(atX, atY, side);
  return true;
}

void TurretHatch::update() {
  if (step == kReleaseStep && stepTicks == 0) {
    const size_t s = side == HatchSide::a ? 0 : 1;
    spawn<GroundTurret>(x + kReleaseOffset[s], y, kReleasedLook[s]);
  }
  belowHatchLine(this);
}

bool HatchCover::place(int32_t atX, int32_t atY, HatchSide look) {
  setFrame(look == HatchSide::a ? &fa::cover0 : &fa::cover1);
  setShadow(0);
  setAnimated(0);
  setPosition(atX, atY);
  // An unlisted cover would never run nor be freed: spawn deletes it at once.
  return objectList.addFrom(kCoverFirstSlot, this) != 0;
}

void HatchCover::update() {
  moveBy(0, 1);
  belowHatchLine(this);
}
