/*
 * Fires the ship's three salvo weapons from fixed projectile pools. setPower stores the damage on
 * the launcher and in every projectile of its pool. fire launches only when the projectiles it
 * would reuse are idle. Arc missiles and homing lasers go out in one call, but the homing missiles
 * advance one salvo state per call, so their fire must be called every frame the key is held.
 */
#include "player/launchers.h"

#include <algorithm>
#include <span>

#include "engine/sound_bank.h"
#include "player/ship_sounds.h"

namespace {

template <class Projectile>
bool allIdle(std::span<const Projectile> pool) {
  return std::none_of(pool.begin(), pool.end(), [](const Projectile& p) { return p.active != 0; });
}

template <class Projectile>
void powerAll(std::span<Projectile> pool, int32_t power) {
  for (Projectile& p : pool) p.setPower(power);
}

}  // namespace

ArcMissileLauncher::ArcMissileLauncher() { setPower(1); }

void ArcMissileLauncher::setPower(int32_t value) {
  power = value;
  powerAll<ArcMissile>(missiles, value);
}

void ArcMissileLauncher::fire(int32_t x, int32_t y) {
  // Any missile still out blocks the whole volley, even one that the current level no longer
  // launches.
  if (!allIdle<ArcMissile>(missiles) || level < 1 || level > 3) return;
  // Each missile on the left takes a path that starts to the right, so every pair crosses.
  if (level >= 3) {
    missiles[5].launch(x - 7, y, 4);
    missiles[4].launch(x + 7, y, 5);
  }
  if (level >= 2) {
    missiles[3].launch(x - 5, y - 8, 2);
    missiles[2].launch(x + 5, y - 8, 3);
  }
  missiles[1].launch(x - 2, y - 16, 0);
  missiles[0].launch(x + 2, y - 16, 1);
}

HomingMissileLauncher::HomingMissileLauncher() { setPower(1); }

void HomingMissileLauncher::setPower(int32_t value) {
  power = value;
  powerAll<HomingMissile>(missiles, value);
}

// Directions 14 and 10 throw the pair out down and to the left and right.
void HomingMissileLauncher::launchPair(int32_t first, int32_t x, int32_t y, int32_t spread, int32_t aimY) {
  missiles[first].launch(14, x, y, x - spread, aimY);
  missiles[first + 1].launch(10, x, y, x + spread, aimY);
}

void HomingMissileLauncher::fire(int32_t x, int32_t y) {
  // The wait checks all six missiles, including those this level never launched.
  if (state == 6) {
    if (!allIdle<HomingMissile>(missiles)) return;
    state = 0;
  }
  switch (state) {
    case 0:
      if (level >= 1) launchPair(0, x, y, 90, 0);
      // Level 1 trace: state 0 launches pair 0 and goes to 1, then 1 goes to 2, 2 skips to 4, 4
      // skips to 6, and the salvo then waits for all missiles to be idle.
      state = level >= 1 ? 1 : 2;
      break;
    case 2:
      if (level >= 2) launchPair(2, x, y, 150, 50);
      state = level >= 2 ? 3 : 4;
      break;
    case 4:
      if (level >= 3) launchPair(4, x, y, 200, 100);
      state = level >= 3 ? 5 : 6;
      break;
    default:  // 1, 3 and 5: a frame's pause between pairs
      state = std::min(state + 1, 6);
      break;
  }
}

HomingLaserLauncher::HomingLaserLauncher() { setPower(1); }

void HomingLaserLauncher::setPower(int32_t value) {
  power = value;
  powerAll<HomingLaser>(lasers, value);
}

void HomingLaserLauncher::fire(int32_t x, int32_t y, int32_t owner) {
  struct Launch {
    int32_t count;
    int32_t directions[4];
  };
  // By level 1-4: lasers 0, 1, … in these directions.
  static constexpr Launch kLaunches[4] = {{1, {0}}, {2, {22, 2}}, {3, {0, 22, 2}}, {4, {22, 2, 20, 4}}};
  if (level < 1 || level > 4) return;
  const Launch& launch = kLaunches[level - 1];
  // Only the lasers this level uses are checked, so a level-1 shot can go while lasers 1-3 of an
  // earlier higher level still fly.
  const std::span<const HomingLaser> named(lasers, static_cast<size_t>(launch.count));
  if (!allIdle(named)) return;
  for (int32_t i = 0; i < launch.count; ++i) lasers[i].launch(launch.directions[i], x, y, owner);
  soundBank.playOn(kSoundLaser, kBeamVoice);
}
