#include "sortie2/boss_core.h"

#include "engine/stage_flow.h"
#include "engine/tile_map.h"
#include "frames/explosions.h"

namespace {
constexpr int32_t kHitPoints = 2000;
constexpr int32_t kRestingY = 60;
}  // namespace

bool BossCore::place(int32_t atX, int32_t atY) {
  setAnimation(frames::explosions::explosionF);
  setAnimated(0);
  setHitPoints(kHitPoints);
  setPosition(atX, atY);
  return targetTable.addHigh(this) != 0;
}

void BossCore::update() {
  if (y < kRestingY) moveBy(0, 1);
}

void BossCore::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) return;
  stageCleared = 1;
  targetTable.remove(this);
  delete this;
}
