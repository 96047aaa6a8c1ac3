// The rules every enemy keeps: where it may fly, and how it leaves.
#pragma once
#include <cstdint>

#include "engine/target.h"

// The area an enemy may be in: x −20 … 340, y −50 … `bottom` (220; the boss reaches 250).
constexpr int32_t kAreaLeft = -20;
constexpr int32_t kAreaRight = 340;
constexpr int32_t kAreaTop = -50;
constexpr int32_t kAreaBottom = 220;

inline bool outsideArea(const GameObject& object, int32_t bottom = kAreaBottom) {
  return object.x < kAreaLeft || object.x > kAreaRight || object.y < kAreaTop || object.y > bottom;
}

// Out of the target table and the object list, and deleted. The caller returns at once.
void removeEnemy(Target* enemy);
