// Stage 6's look for the shared enemies, for the tests that run them: their painted frames and
// animations, as the stage-6 program installs them.
#pragma once
#include "enemies/enemy_art.h"
#include "frames/stage2ground.h"
#include "frames/stage6air.h"
#include "sortie2/stage2_art.h"

inline EnemyArt stage6TestArt() {
  namespace air = frames::stage6air;
  EnemyArt art = kStage2EnemyArt;
  art.gunship = {air::gunshipHull, nullptr, nullptr, &air::gunshipGlow, air::gunshipVolley};
  art.aimedShooter = {air::aimedSwoopRight, air::aimedSwoopLeft, air::aimedBullet};
  art.burstShooter = {air::burstDiveAndTurn, air::burstRiseAndTurn, air::burstShot};
  art.slidingGunner = {air::sliderBody, &air::sliderHit, air::timedGun, air::gunShot};
  return art;
}
