#include "effects/death_effects.h"
#include "enemies/enemy_rules.h"
#include "engine/sound_bank.h"
#include "frames/stage2ground.h"
#include "pc/dos.h"
#include "sortie2/droppers.h"

using namespace frames::stage2ground;

namespace {
constexpr int32_t kReleaseStep = 4;
constexpr int32_t kReleaseSound = 24;
constexpr int32_t kReleaseVoice = 6;
}  // namespace

bool PodLauncher::place(int32_t atX, int32_t atY) {
  setAnimation(podLauncherRun);
  setPosition(atX, atY);
  setShadow(0);
  setHitPoints(20);
  if (targetTable.add(this) == 0) return false;
  stopHeight = 50 + 10 * (dosRand() % 10);
  return true;
}

void PodLauncher::update() {
  if (rammedShip(*this)) return;
  // At its height it runs one step more every frame: it opens a step a frame and then falls
  // twice as fast as its falling frames alone would carry it.
  if (y >= stopHeight) nextAnimStep();
  if (step == kReleaseStep && !released) {
    released = 1;
    soundBank.playOn(kReleaseSound, kReleaseVoice);
    spawn<Pod>(x, y, 0);
    spawn<Pod>(x, y, 1);
  }
  if (outsideArea(*this)) removeEnemy(this);
}

void PodLauncher::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) return;
  debrisChunks(x, y, 5);
  explosionA(x, y, 0, 6);
  // The medal drops where the launcher died, once it is gone.
  const int32_t atX = x, atY = y;
  removeEnemy(this);
  medal5000(atX, atY);
}

bool Pod::place(int32_t atX, int32_t atY, int32_t side) {
  if (!insideWindow(atX, atY)) return false;
  setAnimation(side ? podRight : podLeft);
  setPosition(atX, atY);
  setShadow(0);
  setHitPoints(20);
  return targetTable.add(this) != 0;
}

void Pod::update() {
  // It only flies sideways: no bound above or below.
  if (x < kAreaLeft || x > kAreaRight) {
    removeEnemy(this);
    return;
  }
  rammedShip(*this);
}

void Pod::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) return;
  debrisChunks(x, y, 5);
  explosionA(x, y, 0, 6);
  removeEnemy(this);
}
