#include "sortie6/mid_boss.h"

#include "engine/object_list.h"
#include "engine/sound_bank.h"
#include "frames/stage6boss.h"
#include "pc/dos.h"
#include "sortie6/boss_orb.h"
#include "sortie6/boss_wreck.h"

int32_t midBossDestroyed = 0;

namespace {
using namespace frames::stage6boss;

constexpr int32_t kHitPoints = 15000;
constexpr int32_t kStartX = 168;
constexpr int32_t kStartY = -53;
constexpr int32_t kEmitterFirstSlot = 200;
// Above this line the boss only comes down; below it, it wanders.
constexpr int32_t kHoverLine = 50;
constexpr int32_t kFanFrom = 1000;
constexpr ScorchSpots kScorchSpots = {{-28, 10}, {-30, 50}, {20, 40}, {35, 0}, {-15, 25}, {0, 25}};

// "eneshot.wav" on voice 6, with every orb thrown.
void throwSound() { soundBank.playOn(4, 6); }
}  // namespace

bool MidBoss::place() {
  emitter.setAnimated(0);
  emitter.setShadow(0);
  emitter.setFrame(&midBossEmitter);
  emitter.frameCount = 0;
  setAnimated(0);
  setShadow(0);
  setHitPoints(kHitPoints);
  if (targetTable.addHigh(this) == 0) return false;
  setFrame(&midBoss);
  setPosition(kStartX, kStartY);
  flashFrames = 0;
  // A boss without its turret would fight without orbs: both or neither.
  if (objectList.addFrom(kEmitterFirstSlot, &emitter) == 0) {
    targetTable.remove(this);
    return false;
  }
  emitter.setPosition(x, y);
  return true;
}

void MidBoss::hit(int32_t damage) {
  flashFrames = 2;
  hitPoints -= damage;
  setFrame(&midBossHit);
}

void MidBoss::update() {
  if (flashFrames > 0 && --flashFrames == 0) setFrame(&midBoss);
  const bool down = dosRand() % 2 == 1;
  if (down)
    moveBy(0, 1);
  else if (y >= kHoverLine)
    moveBy(0, -1);
  emitter.setPosition(x, y);
  if (!burnDown(*this)) return;
  bossDies(x, y, midBossDestroyed, kScorchSpots);
  targetTable.remove(this);
  objectList.remove(&emitter);
  delete this;
}

void MidBossEmitter::update() {
  const int32_t n = ++frameCount;
  if (n < kFanFrom) {
    // Bursts of 25 orbs, one every other frame, each 20 degrees (and a little) on from the last.
    if (n % 77 < 50 && n % 2 == 0) {
      throwSound();
      spawn<BossOrb>(x, y, (10 * n + dosRand() % 10) % 360);
    }
  } else if (n % 200 < 50) {
    // Fans of 50, one a frame, within 80 degrees of straight down.
    throwSound();
    spawn<BossOrb>(x, y - 8, (440 - dosRand() % 160) % 360);
  }
}
