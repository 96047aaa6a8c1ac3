#include "title/attract_ground.h"

#include "effects/death_effects.h"
#include "effects/explosions.h"
#include "enemies/enemy_rules.h"
#include "engine/back_buffer.h"
#include "frames/attract.h"
#include "title/attract_rules.h"

namespace fa = frames::attract;

namespace {
constexpr int32_t kTargetPoints = 100;
constexpr int32_t kSmallTargetPoints = 20;
// The step the opening target stands open at when it takes its open table.
constexpr int32_t kOpeningLastStep = 9;
// The small target's blast starts at this step: its later, smaller frames.
constexpr int32_t kSmallBlastStep = 5;
}  // namespace

bool ShutterTarget::settle(int32_t atX, int32_t atY, int32_t points, const AnimStep* table) {
  if (targetTable.addHigh(this) == 0) return false;
  setHitPoints(points);
  setAnimation(table);
  setPosition(atX, atY);
  setShadow(0);
  return true;
}

void ShutterTarget::update() { sankAway(this); }

void ShutterTarget::hit(int32_t damage) {
  if (shut()) return;
  hitPoints -= damage;
  if (hitPoints > 0) return;
  leaveWreck();
  removeEnemy(this);
}

void ShutterTarget::burstIntoCrater(int32_t bursts, const Frame& crater) {
  for (int32_t i = 0; i < bursts; ++i) debrisBurst(x, y);
  explosionC(x, y, 0, 1);
  stampFrame(x, y, crater);
  medal5000(x, y);
}

bool GroundTargetA::place(int32_t atX, int32_t atY) { return settle(atX, atY, kTargetPoints, fa::groundTargetA); }
void GroundTargetA::leaveWreck() { burstIntoCrater(2, fa::craterA); }

bool GroundTargetB::place(int32_t atX, int32_t atY) { return settle(atX, atY, kTargetPoints, fa::groundTargetB); }
void GroundTargetB::leaveWreck() { burstIntoCrater(4, fa::craterB); }

bool OpeningGroundTarget::place(int32_t atX, int32_t atY) {
  return settle(atX, atY, kTargetPoints, fa::openingTargetShut);
}

void OpeningGroundTarget::update() {
  if (opened == 0 && step == kOpeningLastStep) {
    setAnimation(fa::openingTargetOpen);
    opened = 1;
  }
  ShutterTarget::update();
}

void OpeningGroundTarget::leaveWreck() { burstIntoCrater(3, fa::craterOpening); }

bool SmallGroundTarget::place(int32_t atX, int32_t atY) {
  return settle(atX, atY, kSmallTargetPoints, fa::smallGroundTarget);
}

void SmallGroundTarget::leaveWreck() {
  wobbleSparks(x, y, 5);
  // A blast that was not shown is gone already: only a shown one is moved on to its small end.
  if (ExplosionA* blast = ExplosionA::create(x, y, 0, 1)) blast->setAnimStep(kSmallBlastStep);
  stampFrame(x, y + 1, fa::craterSmall);
  medal5000(x, y);
}
