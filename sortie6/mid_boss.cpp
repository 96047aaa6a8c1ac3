#include "sortie6/mid_boss.h"

#include "effects/death_effects.h"
#include "engine/sound_bank.h"
#include "frames/stage6boss.h"
#include "pc/dos.h"

int32_t midBossDestroyed = 0;

namespace {
constexpr int32_t kHitPoints = 15000;
constexpr int32_t kStartX = 168;
constexpr int32_t kStartY = -53;
// From this line down it wanders up and down instead of only coming down.
constexpr int32_t kWanderY = 50;
constexpr int32_t kFlashFrames = 2;
}  // namespace

bool MidBoss::place() {
  setAnimated(0);
  setShadow(0);
  setHitPoints(kHitPoints);
  setFrame(&frames::stage6boss::midBoss);
  setPosition(kStartX, kStartY);
  return targetTable.addHigh(this) != 0;
}

void MidBoss::hit(int32_t damage) {
  flashFrames = kFlashFrames;
  hitPoints -= damage;
  setFrame(&frames::stage6boss::midBossHit);
}

void MidBoss::update() {
  if (flashFrames > 0 && --flashFrames == 0) setFrame(&frames::stage6boss::midBoss);
  // Half a pixel a frame down on average, then up and down around the line it reached.
  const bool down = dosRand() % 2 == 1;
  if (down)
    moveBy(0, 1);
  else if (y >= kWanderY)
    moveBy(0, -1);
  if (hitPoints > 0) return;
  // The break-up: both booms and the blast, on the voices the ships leave free.
  soundBank.playOn(2, 5);
  soundBank.playOn(3, 6);
  soundBank.playOn(0, 7);
  explosionA(x, y, 0, 0);
  midBossDestroyed = 1;
  targetTable.remove(this);
  delete this;
}
