// What the ship tests share: a clean object core with the HUD counters, scores, key tables,
// mouse and the ship globals reset, ships made and torn down with their members, and a look at
// the effects the ships leave behind.
#pragma once
#include <optional>
#include <vector>

#include "effects/explosions.h"
#include "effects/items.h"
#include "effects/small_effects.h"
#include "engine/hud.h"
#include "engine/joystick.h"
#include "engine/keyboard.h"
#include "engine/mouse.h"
#include "pc/dos.h"
#include "player/ship_sounds.h"
#include "player/target_choice.h"
#include "tests/unit/object_core_support.h"

// The effects a ship's tests look for, by class.
enum class ShipEffect {
  explosionA,
  explosionD,
  explosionE,
  explosionF,
  particle,
  wobbleSpark,
  debrisChunk,
  weaponItem,
  missileItem,
  homingItem,
  bombItem,
  shieldItem,
};

class ShipTest : public ObjectCoreTest {
 protected:
  void SetUp() override {
    ObjectCoreTest::SetUp();
    keyDown.clear();
    keyPressed.clear();
    mouse = Mouse{};
    for (HudCounter* counter : {&p1BombCounter, &p2BombCounter, &p1LifeCounter, &p2LifeCounter}) counter->setCount(3);
    p1Score = p2Score = 0;
    parkedPlayer1 = parkedPlayer2 = nullptr;
    playersInvulnerable = 0;
    aimedShotCursor = homingMissileCursor = homingLaserCursor = 0;
    joystickCentreX = joystickCentreY = 0;
    dosSrand(1);
  }

  void TearDown() override {
    for (Player* ship : ships_) {
      objectList.remove(&ship->exhaustFlame);
      objectList.remove(&ship->laserBeam);
      for (const GameObject& segment : ship->laserBeam.segments) objectList.remove(&segment);
      objectList.remove(&ship->bomb);
      for (const ArcMissile& m : ship->arcMissileLauncher.missiles) objectList.remove(&m);
      for (const HomingMissile& m : ship->homingMissileLauncher.missiles) objectList.remove(&m);
      for (const HomingLaser& laser : ship->homingLaserLauncher.lasers) {
        objectList.remove(&laser);
        for (const GameObject& tail : laser.tails) objectList.remove(&tail);
      }
      objectList.remove(ship);
    }
    player1 = player2 = parkedPlayer1 = parkedPlayer2 = nullptr;
    ObjectCoreTest::TearDown();
    for (Player* ship : ships_) delete ship;
    ships_.clear();
  }

  // A new ship as the stage main makes it, keys bound to 1-6 on the keyboard.
  Player* makeShip(int32_t number, int32_t type, int32_t look) {
    auto* ship = new Player(number, type, look);
    ships_.push_back(ship);
    (number == 2 ? player2 : player1) = ship;
    ship->controller = 1;
    ship->setKeys(kUp, kDown, kLeft, kRight, kFire, kBomb);
    return ship;
  }
  // The same, already through its appearance: on screen at (x, y), out of protection, level.
  // (A new ship's animation starts at bank step 0 and levels out once it flies.)
  Player* flyingShip(int32_t number, int32_t type, int32_t look, int32_t atX = 160, int32_t atY = 100) {
    Player* ship = makeShip(number, type, look);
    ship->setAnimStep(4);
    ship->respawnTimer = 0;
    ship->setBlinking(0);
    ship->setPosition(atX, atY);
    objectList.add(&ship->exhaustFlame);
    return ship;
  }

  static void frame() { objectList.runFrame(); }
  static void hold(int code, bool down) { keyDown[code] = down ? 1 : 0; }
  static void press(int code) {
    keyDown[code] = 1;
    keyPressed[code] = 1;
  }

  template <class T>
  static std::vector<T*> listed() {
    std::vector<T*> found;
    for (GameObject* object : objectList.slots)
      if (auto* t = dynamic_cast<T*>(object)) found.push_back(t);
    return found;
  }
  // The kinds of the listed effects the ships leave behind, in list order.
  static std::vector<ShipEffect> effects() {
    std::vector<ShipEffect> kinds;
    for (GameObject* object : objectList.slots) {
      if (const auto kind = shipEffectOf(object)) kinds.push_back(*kind);
    }
    return kinds;
  }
  static std::optional<ShipEffect> shipEffectOf(GameObject* object) {
    if (object == nullptr) return std::nullopt;
    if (dynamic_cast<ExplosionA*>(object)) return ShipEffect::explosionA;
    if (dynamic_cast<ExplosionD*>(object)) return ShipEffect::explosionD;
    if (dynamic_cast<ExplosionE*>(object)) return ShipEffect::explosionE;
    if (dynamic_cast<ExplosionF*>(object)) return ShipEffect::explosionF;
    if (dynamic_cast<Particle*>(object)) return ShipEffect::particle;
    if (dynamic_cast<WobbleSpark*>(object)) return ShipEffect::wobbleSpark;
    if (dynamic_cast<DebrisChunk*>(object)) return ShipEffect::debrisChunk;
    if (dynamic_cast<WeaponItem*>(object)) return ShipEffect::weaponItem;
    if (dynamic_cast<MissileItem*>(object)) return ShipEffect::missileItem;
    if (dynamic_cast<HomingItem*>(object)) return ShipEffect::homingItem;
    if (dynamic_cast<BombItem*>(object)) return ShipEffect::bombItem;
    if (dynamic_cast<ShieldItem*>(object)) return ShipEffect::shieldItem;
    return std::nullopt;
  }
  // How many sounds `id` started on `voice` since the last clear.
  static int32_t sounds(int32_t id, int32_t voice) {
    int32_t n = 0;
    for (const auto& s : pc::soundStarts())
      if (s.sample == &testSamples()[id] && s.voice == voice) ++n;
    return n;
  }

  static constexpr int kUp = 1, kDown = 2, kLeft = 3, kRight = 4, kFire = 5, kBomb = 6;

 private:
  std::vector<Player*> ships_;
};
