/*
 * PowerUp does the shared life of an item: place() lists it and starts its drift, and update()
 * counts down its lifetime, ages it, drifts it and checks for a pickup. The subclasses supply only
 * the first animation, an optional per-frame age() and what a pickup gives. PowerUpLook sets
 * speed, list slot and whether drifting comes before the countdown. createPowerUp maps a
 * PowerUpKind to its class.
 */
#include "effects/items.h"

#include "effects/effect_area.h"
#include "effects/effect_art.h"
#include "effects/effects_build.h"
#include "engine/sound_bank.h"
#include "pc/dos.h"

namespace {
// update() decrements before testing, so blinking starts on the 200th update and the item goes on
// the 300th.
constexpr int32_t kLifetime = 300;
constexpr int32_t kBlinkFrom = 100;  // the last 100 frames blink
constexpr int32_t kPickupSound = 8;  // "item1.wav"
constexpr int32_t kShieldSound = 10;

// The five power-ups sound on voice 4 in the first build and on voice 7 in the later one.
int32_t pickupVoice() { return laterEffects() ? 7 : 4; }

// Weapon, bomb, missile and homing items move 2 pixels a frame, listed from slot 2, and drift
// after the countdown. The extra life moves 3. The shield is listed from 350 and drifts first.
const PowerUpLook kOverEnemies{2, 2, false};
const PowerUpLook kExtraLifeLook{3, 2, false};
const PowerUpLook kShieldLook{2, 350, true};
}  // namespace

bool PowerUp::place(int32_t atX, int32_t atY) {
  lifetime = kLifetime;
  // firstAnimation() runs before the listing, so a WeaponItem that cannot be listed has still used
  // one random draw.
  setAnimation(firstAnimation());
  if (objectList.addFrom(look_.firstSlot, this) == 0) return false;
  if (!effectSwitches().airborneShadows) setShadow(0);
  setPosition(atX, atY);
  vy = look_.speed;
  // vy starts at +speed, so every item first moves down; only the horizontal direction is random.
  vx = dosRand() % 2 != 0 ? look_.speed : -look_.speed;
  return true;
}

void PowerUp::update() {
  // An item that drifts first still moves on the update in which it expires.
  if (look_.driftsFirst) drift();
  if (--lifetime == kBlinkFrom) setBlinking(1);
  if (lifetime == 0) {
    leaveList(this);
    return;
  }
  age();
  if (!look_.driftsFirst) drift();
  // Runs last, so an item moves before a ship can collect it on that frame. The result is not
  // needed because nothing follows.
  pickedUp();
}

// The item keeps to the whole 320 × 200 playfield, not only the part the screen shows.
void PowerUp::drift() {
  moveBy(vx, vy);
  // Each bound only sets the sign of the speed. Example: at speed 2, x goes from 17 to 15, vx
  // becomes +2 and the next frame returns it to 17.
  if (x < 16) vx = look_.speed;
  if (x > 304) vx = -look_.speed;
  if (y < 16) vy = look_.speed;
  if (y > 184) vy = -look_.speed;
}

bool PowerUp::pickedUp() {
  // Only the rectangles count: a ship in its invisible half still collects at its far point.
  if (player1 && collidesWith(*player1)) {
    // The else-if gives the item to player 1 when both ships touch it.
    giveTo(*player1, p1BombCounter, p1LifeCounter);
  } else if (player2 && collidesWith(*player2)) {
    giveTo(*player2, p2BombCounter, p2LifeCounter);
  } else {
    return false;
  }
  leaveList(this);
  return true;
}

// --- the six items ----------------------------------------------------------------------------

WeaponItem::WeaponItem() : PowerUp(kOverEnemies) {}
WeaponItem* WeaponItem::create(int32_t x, int32_t y) { return spawn<WeaponItem>(x, y); }

const AnimStep* WeaponItem::firstAnimation() {
  // Either weapon can be offered first.
  phase = dosRand() % 2;
  return phase ? effectArt.weaponItemA : effectArt.weaponItemB;
}

void WeaponItem::age() {
  // age() runs only while lifetime is above 0, so it switches at 200 and 100. That gives three
  // 100-frame offers: the first, the other, then the first again.
  if (lifetime % 100 != 0) return;
  phase = phase ? 0 : 1;
  setAnimation(phase ? effectArt.weaponItemA : effectArt.weaponItemB);
}

void WeaponItem::giveTo(Player& ship, HudCounter&, HudCounter&) {
  soundBank.playOn(kPickupSound, pickupVoice());
  // The ship gets the weapon offered at the moment of the touch.
  if (phase)
    ship.collectWeaponA();
  else
    ship.collectWeaponB();
}

BombItem::BombItem() : PowerUp(kOverEnemies) {}
BombItem* BombItem::create(int32_t x, int32_t y) { return spawn<BombItem>(x, y); }
const AnimStep* BombItem::firstAnimation() { return effectArt.bombItem; }

void BombItem::giveTo(Player&, HudCounter& bombs, HudCounter&) {
  soundBank.playOn(kPickupSound, pickupVoice());
  // Increments the counter of whichever player touched the item.
  ++bombs.count;
}

ExtraLifeItem::ExtraLifeItem() : PowerUp(kExtraLifeLook) {}
ExtraLifeItem* ExtraLifeItem::create(int32_t x, int32_t y) { return spawn<ExtraLifeItem>(x, y); }
const AnimStep* ExtraLifeItem::firstAnimation() { return effectArt.extraLifeItem; }

void ExtraLifeItem::giveTo(Player&, HudCounter&, HudCounter& lives) {
  // These three sounds use fixed voices 5, 6 and 7 in both builds, not pickupVoice().
  soundBank.playOn(8, 5);
  soundBank.playOn(9, 6);
  soundBank.playOn(10, 7);
  ++lives.count;
}

MissileItem::MissileItem() : PowerUp(kOverEnemies) {}
MissileItem* MissileItem::create(int32_t x, int32_t y) { return spawn<MissileItem>(x, y); }
const AnimStep* MissileItem::firstAnimation() { return effectArt.missileItem; }

void MissileItem::giveTo(Player& ship, HudCounter&, HudCounter&) {
  soundBank.playOn(kPickupSound, pickupVoice());
  ship.collectMissile();
}

HomingItem::HomingItem() : PowerUp(kOverEnemies) {}
HomingItem* HomingItem::create(int32_t x, int32_t y) { return spawn<HomingItem>(x, y); }
const AnimStep* HomingItem::firstAnimation() { return effectArt.homingItem; }

void HomingItem::giveTo(Player& ship, HudCounter&, HudCounter&) {
  soundBank.playOn(kPickupSound, pickupVoice());
  ship.collectHoming();
}

ShieldItem::ShieldItem() : PowerUp(kShieldLook) {}
ShieldItem* ShieldItem::create(int32_t x, int32_t y) { return spawn<ShieldItem>(x, y); }
const AnimStep* ShieldItem::firstAnimation() { return effectArt.shieldItem; }

void ShieldItem::giveTo(Player& ship, HudCounter&, HudCounter&) {
  // A sound of its own, on the same build-dependent voice as the other pickups.
  soundBank.playOn(kShieldSound, pickupVoice());
  ship.collectShield();
}

PowerUp* createPowerUp(PowerUpKind kind, int32_t x, int32_t y) {
  switch (kind) {
    case PowerUpKind::weapon:
      return WeaponItem::create(x, y);
    case PowerUpKind::missile:
      return MissileItem::create(x, y);
    case PowerUpKind::homing:
      return HomingItem::create(x, y);
    case PowerUpKind::bomb:
      return BombItem::create(x, y);
    case PowerUpKind::shield:
      return ShieldItem::create(x, y);
    case PowerUpKind::extraLife:
      return ExtraLifeItem::create(x, y);
  }
  // Reached only for a value outside the six enumerators.
  return nullptr;
}
