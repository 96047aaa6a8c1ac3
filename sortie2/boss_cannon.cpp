// The boss's cannons, its eye, and the cannons' spiral shots.
#include "effects/death_effects.h"
#include "enemies/enemy_rules.h"
#include "engine/object_list.h"
#include "engine/sine_table.h"
#include "engine/sound_bank.h"
#include "frames/stage2boss.h"
#include "player/player.h"
#include "sortie2/boss_parts.h"

using namespace frames::stage2boss;

namespace {
constexpr int32_t kCannonHitPoints = 5000;
constexpr int32_t kEyeHitPoints = 1000;
constexpr int32_t kShotSound = 4;
constexpr int32_t kShotVoice = 6;
// The hit points at which a cannon cracks further: first, second and third stage.
constexpr int32_t kStageAt[3] = {3750, 3500, 2500};
constexpr int32_t kRightGlowStep = 3;
constexpr int32_t kLeftGlowStep = 6;
// The clock's counts of a volley: the first shot at 192, one every 16 to 528, restarted at 540.
constexpr int32_t kVolleyFrom = 180;
constexpr int32_t kVolleyEvery = 16;
constexpr int32_t kClockRestart = 540;

}  // namespace

void BossCannon::place(int32_t atX, int32_t atY, int32_t cannonSide, int32_t cannonIndex) {
  side = cannonSide;
  index = cannonIndex;
  placeBossPart(*this, bossCannonLook, atX, atY, kCannonHitPoints);
}

void BossCannon::update() {
  if (step <= 2) return;
  if (cannonCounter >= kVolleyFrom && cannonCounter % kVolleyEvery == 0) {
    const int32_t turn = cannonCounter % 360;
    spawn<SpiralShot>(x, y, side == 1 ? turn : 360 - turn);
    soundBank.playOn(kShotSound, kShotVoice);
  }
  if (cannonCounter == kClockRestart) cannonCounter = 0;
}

void BossCannon::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) {
    if (damageStage < 3 && hitPoints <= kStageAt[damageStage]) {
      ++damageStage;
      if (damageStage < 3) {
        setAnimStep(damageStage);
      } else {
        setAnimStep(side == 1 ? kLeftGlowStep : kRightGlowStep);
        // The later cannon to reach its third stage restarts the clock both share.
        cannonCounter = 0;
      }
      explosionD(x, y, 0, 0);
    }
    return;
  }
  forgetBossPart(this, index);
  explosionD(x, y, 0, 0);
  removeEnemy(this);
}

void BossEye::place(int32_t atX, int32_t atY) { placeBossPart(*this, bossEyeLook, atX, atY, kEyeHitPoints); }

void BossEye::hit(int32_t damage) {
  hitPoints -= damage;
  setAnimStep(1);
  if (hitPoints > 0) return;
  forgetBossPart(this);
  explosionD(x, y, 0, 0);
  removeEnemy(this);
}

bool SpiralShot::place(int32_t atX, int32_t atY, int32_t shotAngle) {
  // Where it is drawn before its first update: the muzzle.
  setAnimation(spiralShotGlow);
  setPosition(atX, atY);
  setShadow(0);
  centreX = atX;
  centreY = atY;
  angle = shotAngle;
  return objectList.add(this) != 0;
}

void SpiralShot::update() {
  setPosition(centreX + radius * sinLookup(angle) / 127, centreY + radius * cosLookup(angle) / 127);
  radius += 5;
  if (x < 0 || x > 320 || y < 0 || y > 200) {
    objectList.remove(this);
    delete this;
    return;
  }
  for (Player* ship : {player1, player2}) {
    if (ship != nullptr && collidesWith(*ship)) {
      ship->hit();
      objectList.remove(this);
      delete this;
      return;
    }
  }
}
