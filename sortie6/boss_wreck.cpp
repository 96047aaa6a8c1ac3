#include "sortie6/boss_wreck.h"

#include "effects/death_effects.h"
#include "engine/back_buffer.h"
#include "engine/sound_bank.h"
#include "frames/scorchmark.h"
#include "pc/dos.h"

namespace {
constexpr int32_t kBurnsBelow = 1000;
constexpr int32_t kBurnPerFrame = 10;

// Explosion ids and voices: "boom1.wav" on 5, "boom2.wav" on 6, "bombpan2.wav" on 7.
void deathBlasts() {
  soundBank.playOn(2, 5);
  soundBank.playOn(3, 6);
  soundBank.playOn(0, 7);
}

// An explosion somewhere over the hull, drifting: the velocity is drawn before the spot, the
// vertical parts first.
template <class MakeExplosion>
void burningBlast(int32_t x, int32_t y, MakeExplosion make) {
  const int32_t vy = dosRand() % 11 - 5;
  const int32_t vx = dosRand() % 11 - 5;
  const int32_t ey = y - 20 + dosRand() % 41;
  const int32_t ex = x - 30 + dosRand() % 61;
  make(ex, ey, vx, vy);
}
}  // namespace

bool burnDown(Target& boss) {
  if (boss.hitPoints < kBurnsBelow) {
    boss.hitPoints -= kBurnPerFrame;
    burningBlast(boss.x, boss.y, explosionA);
    burningBlast(boss.x, boss.y, explosionE);
    shrapnel(boss.x, boss.y, dosRand() % 24);
    debrisChunks(boss.x, boss.y, 1);
  }
  return boss.hitPoints <= 0;
}

void bossDies(int32_t x, int32_t y, int32_t& destroyed, const ScorchSpots& spots) {
  deathBlasts();
  for (int32_t k = 0; k < 5; ++k) {
    debrisChunks(x, y, 1);
    shrapnel(x, y, dosRand() % 24);
  }
  wobbleSparks(x, y, 10);
  explosionA(x, y, 0, 0);
  destroyed = 1;
  deathBlasts();
  for (const ScorchSpot& spot : spots) stampFrame(x + spot.dx, y + spot.dy, frames::scorchmark::scorchMark);
}
