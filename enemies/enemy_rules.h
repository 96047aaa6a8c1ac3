// The rules every enemy keeps: where it may fly, and how it leaves.
#pragma once
#include <cstdint>

#include "engine/back_buffer.h"
#include "engine/target.h"

// The area an enemy may be in: x −20 … 340, y −50 … `bottom` (220; the boss reaches 250).
constexpr int32_t kAreaLeft = -20;
constexpr int32_t kAreaRight = 340;
constexpr int32_t kAreaTop = -50;
constexpr int32_t kAreaBottom = 220;

inline bool outsideArea(const GameObject& object, int32_t bottom = kAreaBottom) {
  return object.x < kAreaLeft || object.x > kAreaRight || object.y < kAreaTop || object.y > bottom;
}

// The visible window: cameraX … cameraX + 256, y 8 … 180. Shots, pods and mines that would
// start outside it are not made.
inline bool insideWindow(int32_t x, int32_t y) { return x >= cameraX && x <= cameraX + 256 && y >= 8 && y <= 180; }

// The rule of every enemy that can ram the ships: the first ship it touches, player 1 before
// player 2, is hit, and then the enemy takes 100 damage. True when that happened: the enemy
// may be gone, and the caller's update ends at once.
bool rammedShip(Target& enemy);

// Out of the target table and the object list, and deleted. The caller returns at once.
void removeEnemy(Target* enemy);

// How a craft dies: four debris bursts and an ExplosionB moving (vx, vy) where it is. Its
// removal follows.
void breakUp(const GameObject& enemy, int32_t vx, int32_t vy);

// One frame of a hit flash that `Target::hit` set to 2: true in the frame it runs out, when the
// normal frame comes back.
inline bool flashRunsOut(int32_t& flashFrames) { return flashFrames > 0 && --flashFrames == 0; }

// The way from (x, y) to the ship; straight down (12) with no ship, or when standing right on
// it, where there is no way to aim.
int32_t aimOrDown(int32_t x, int32_t y, const GameObject* ship);
