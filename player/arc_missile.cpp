#include "player/arc_missile.h"

#include <algorithm>

#include "engine/object_list.h"
#include "engine/sound_bank.h"
#include "engine/target.h"
#include "player/ship_art.h"
#include "player/ship_sounds.h"
#include "player/shots.h"

namespace {

constexpr int32_t kFirstSlot = 300;
constexpr int32_t kLaunchClimb = 40;

}  // namespace

// Paths 0, 2 and 4 start to the right and the odd ones are their mirrors; all swing back a
// little at the end.
const int32_t arcPaths[kArcPatterns][kArcPathSteps] = {
    {4, 3, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0, -1, 0, -1, 0, -1, -1, -1, -1},
    {-4, -3, -2, -2, -1, -1, -1, -1, 0, 0, 0, 0, 1, 0, 1, 0, 1, 1, 1, 1},
    {6, 6, 5, 5, 4, 3, 2, 1, 0, 0, 0, 0, -1, 0, -1, 0, -1, -1, -1, -1},
    {-6, -6, -5, -5, -4, -3, -2, -1, 0, 0, 0, 0, 1, 0, 1, 0, 1, 1, 1, 1},
    {8, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, -1, 0, -1, 0, -1, -1, -1, -1},
    {-8, -8, -7, -6, -5, -4, -3, -2, -1, 0, 0, 0, 1, 0, 1, 0, 1, 1, 1, 1},
};

ArcMissile::ArcMissile() {
  setAnimation(shipArt.arcLaunch);
  setShadow(0);
}

void ArcMissile::launch(int32_t atX, int32_t atY, int32_t pathPattern) {
  if (active) return;
  climb = kLaunchClimb;
  pattern = std::clamp(pathPattern, 0, kArcPatterns - 1);
  setAnimation(shipArt.arcLaunch);
  setPosition(atX, atY);
  pathStep = 0;
  // Unlisted, it would never run and would keep its launcher waiting for good: it stays idle.
  if (objectList.addFrom(kFirstSlot, this) != 0) active = 1;
}

void ArcMissile::stop() {
  objectList.remove(this);
  active = 0;
}

void ArcMissile::update() {
  if (Target* hitTarget = targetTable.findHit(*this)) {
    hitTarget->hit(power);
    stop();
    soundBank.playOn(kSoundCrash, kWeaponVoice);
    spawn<HitBurst>(x, y, 0, -1);
    return;
  }
  if (y < -20) {
    stop();
    return;
  }
  ++climb;
  vx = arcPaths[pattern][pathStep];
  vy = -(climb * 4 / 20);
  moveBy(vx, vy);
  if (pathStep < kArcPathSteps - 1) ++pathStep;
}
