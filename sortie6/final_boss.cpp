#include "sortie6/final_boss.h"

#include "effects/death_effects.h"
#include "engine/stage_flow.h"
#include "engine/tile_map.h"
#include "engine/sound_bank.h"
#include "frames/stage6boss.h"

namespace {
constexpr int32_t kHitPoints = 40000;
constexpr int32_t kStartX = 160;
constexpr int32_t kStartY = -53;
constexpr int32_t kFlashFrames = 2;
}  // namespace

bool FinalBoss::place() {
  setAnimated(0);
  setShadow(0);
  setHitPoints(kHitPoints);
  setFrame(&frames::stage6boss::finalBoss);
  setPosition(kStartX, kStartY);
  return targetTable.add(this) != 0;
}

void FinalBoss::hit(int32_t damage) {
  flashFrames = kFlashFrames;
  hitPoints -= damage;
  setFrame(&frames::stage6boss::finalBossHit);
}

void FinalBoss::update() {
  // It comes down with the map and stands still while the main holds the scroll.
  moveBy(0, tileMap.scrolled);
  if (flashFrames > 0 && --flashFrames == 0) setFrame(&frames::stage6boss::finalBoss);
  if (hitPoints > 0) return;
  // The break-up: both booms and the blast, on the voices the ships leave free.
  soundBank.playOn(2, 5);
  soundBank.playOn(3, 6);
  soundBank.playOn(0, 7);
  explosionA(x, y, 0, 0);
  stageCleared = 1;
  targetTable.remove(this);
  delete this;
}
