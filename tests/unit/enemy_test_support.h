// What the enemy tests share: the objects of a class in the list, the effects cleared away, the
// enemy bullets, a ship the enemies can touch, a full target table, and a scripted random
// generator.
#pragma once
#include <functional>
#include <vector>

#include "effects/explosions.h"
#include "effects/items.h"
#include "effects/medals.h"
#include "effects/small_effects.h"
#include "enemies/enemy_rules.h"
#include "pc/dos.h"
#include "tests/unit/object_core_support.h"

template <class T>
std::vector<T*> listed() {
  std::vector<T*> found;
  for (GameObject* o : objectList.slots)
    if (auto* t = dynamic_cast<T*>(o)) found.push_back(t);
  return found;
}

// Every listed object of these classes unlisted and deleted.
template <class... T>
void dropListed() {
  for (GameObject*& slot : objectList.slots)
    if (slot && (dynamic_cast<T*>(slot) || ...)) {
      GameObject* object = slot;
      slot = nullptr;
      delete object;
    }
}

// What deaths leave behind (explosions, wreckage, sparks, medals, items), gone, so a test sees
// only what comes next.
inline void dropEffects() {
  dropListed<Explosion, DebrisChunk, WobbleSpark, DriftSpark, Particle, TrailPuff, Shrapnel, Medal, PowerUp>();
}

inline std::vector<EnemyBullet*> bullets() { return listed<EnemyBullet>(); }

inline bool inTable(const Target* target) {
  for (const Target* t : targetTable.slots)
    if (t == target) return true;
  return false;
}

// A ship out of its protection at (x, y) that the enemies can touch; unlisted, so it does not fly.
inline Player* shipAt(int32_t number, int32_t x, int32_t y) {
  Player* ship = touchableShip(number, &frames::objects::square, x, y);
  objectList.remove(ship);
  return ship;
}

// Every table slot taken by a far-away dummy (the test's tear-down deletes them).
inline void fillTargetTable() {
  for (;;) {
    auto* d = new Dummy(-500, -500);
    if (!targetTable.add(d)) {
      delete d;
      return;
    }
  }
}

// Every registered target out of the table and the list, and deleted.
inline void emptyTargetTable() {
  for (Target* t : targetTable.slots)
    if (t) removeEnemy(t);
}

// Seeds the generator so that the draws the script makes come out as it wants: the script
// draws with dosRand() and says whether they were the wanted ones. The generator is left at
// the start of those draws.
inline void scriptRandom(const std::function<bool()>& draws) {
  for (uint32_t seed = 1; seed < 2000000; ++seed) {
    dosSrand(seed);
    if (draws()) {
      dosSrand(seed);
      return;
    }
  }
  ADD_FAILURE() << "no seed gives those draws";
}
