#include "player/bomb.h"

#include <algorithm>

#include "effects/death_effects.h"
#include "engine/back_buffer.h"
#include "engine/enemy_bullet_marks.h"
#include "engine/object_list.h"
#include "engine/palette.h"
#include "engine/sound_bank.h"
#include "engine/stage_flow.h"
#include "engine/target.h"
#include "pc/dos.h"
#include "player/ship_art.h"
#include "player/ship_sounds.h"

namespace {

constexpr int32_t kFirstSlot = 50;
constexpr int32_t kBlinkStep = 2;    // the shell about to burst
constexpr int32_t kBlastStep = 3;    // the first blast step
constexpr int32_t kFadingStep = 10;  // the blast no longer clears bullets or roars
constexpr int32_t kEndStep = 11;
constexpr int32_t kDamage = 10;

int32_t randomOffset() { return dosRand() % 31 - 15; }

}  // namespace

Bomb::Bomb() {
  setAnimation(shipArt.bomb);
  setShadow(0);
}

bool Bomb::detonate(int32_t atX, int32_t atY) {
  setAnimStep(0);
  setPosition(atX, atY);
  if (objectList.addFrom(kFirstSlot, this) == 0) return false;
  active = 1;
  return true;
}

void Bomb::update() {
  if (step == kBlinkStep) setBlinking(1);
  if (step >= kBlastStep) {
    // Each blast step opens with a flash: even steps bright, odd steps dark.
    if (stepTicks == 0) palette.setColors(stagePalettes[step % 2 == 0 ? 1 : 2]);
    if (step < kFadingStep) {
      soundBank.playOn(kSoundBoom1, kShipVoice);
      clearEnemyBullets();
    }
    cameraX = std::clamp(cameraX + shake, 0, 63);
    shake = -shake;
    // A hit may destroy this target and others with it, each clearing its own table slot: the
    // slot is read afresh on every turn and no target is kept across a hit.
    for (int32_t slot = 0; slot < kTargetSlots; ++slot) {
      Target* target = targetTable.slots[slot];
      if (!target || !target->collidesWith(*this)) continue;
      const int32_t ox = randomOffset(), oy = randomOffset();
      explosionE(target->x + ox, target->y + oy, 0, 0);
      target->hit(kDamage);
    }
  }
  if (step == kEndStep) {
    palette.setColors(stagePalettes[0]);
    objectList.remove(this);
    setBlinking(0);
    active = 0;
  }
}
