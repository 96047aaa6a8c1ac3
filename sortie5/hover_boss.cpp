#include "sortie5/hover_boss.h"

#include "effects/death_effects.h"
#include "engine/stage_flow.h"
#include "frames/stage5boss.h"

namespace {
constexpr int32_t kHitPoints = 10000;
constexpr int32_t kStartX = 168;
constexpr int32_t kStartY = -53;
// It sinks two pixels a frame into view, then hovers where it stopped.
constexpr int32_t kSinkFrames = 49;
constexpr int32_t kSinkStep = 2;
}  // namespace

bool HoverBoss::place() {
  setAnimated(0);
  setShadow(0);
  setHitPoints(kHitPoints);
  setFrame(&frames::stage5boss::hoverHull);
  setPosition(kStartX, kStartY);
  return targetTable.addAt(0, this) != 0;
}

void HoverBoss::hit(int32_t damage) {
  flash = 1;
  hitPoints -= damage;
  if (hitPoints < 0) hitPoints = 0;
  setFrame(&frames::stage5boss::hoverHullHit);
}

void HoverBoss::update() {
  if (flash != 0) {
    flash = 0;
    setFrame(&frames::stage5boss::hoverHull);
  }
  if (frameCount < kSinkFrames) moveBy(0, kSinkStep);
  ++frameCount;
  if (hitPoints > 0) return;
  explosionA(x, y, 0, 0);
  stageCleared = 1;
  targetTable.remove(this);
  delete this;
}
