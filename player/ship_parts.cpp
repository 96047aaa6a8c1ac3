/*
 * Builds the exhaust flame and the two respawn streaks from shipArt's frames. The streaks share
 * placeStreak, which lists them from slot 2. They also share streakUpdate, which removes and
 * deletes a streak once its animation reaches kStreakEnd.
 */
#include "player/ship_parts.h"

#include "engine/object_list.h"
#include "player/ship_art.h"

namespace {

// The streaks have met on the respawn point when their animation reaches this step.
constexpr int32_t kStreakEnd = 6;

bool placeStreak(GameObject& streak, const AnimStep* table, int32_t atX, int32_t atY) {
  streak.setShadow(0);
  streak.setAnimation(table);
  streak.setPosition(atX, atY);
  // False when no list slot from 2 is free; the streak is then unlisted.
  return objectList.addFrom(2, &streak) != 0;
}

void streakUpdate(GameObject* streak) {
  if (streak->step != kStreakEnd) return;
  objectList.remove(streak);
  delete streak;
}

}  // namespace

ExhaustFlame::ExhaustFlame() {
  setShadow(0);
  setAnimation(shipArt.exhaustFlame);
}

bool RespawnEffectA::place(int32_t atX, int32_t atY) { return placeStreak(*this, shipArt.respawnA, atX, atY); }
void RespawnEffectA::update() { streakUpdate(this); }

bool RespawnEffectB::place(int32_t atX, int32_t atY) { return placeStreak(*this, shipArt.respawnB, atX, atY); }
void RespawnEffectB::update() { streakUpdate(this); }
