// What the effects share: the area they live in and the way they leave.
#pragma once
#include <cstdint>

#include "engine/game_object.h"
#include "engine/object_list.h"

// Sparks, particles, shrapnel and debris live inside x −10 … 330, y −10 … 210; a little past
// the playfield's edges, so nothing vanishes while it still shows.
inline bool insideEffectArea(int32_t x, int32_t y) { return x >= -10 && x <= 330 && y >= -10 && y <= 210; }

// Out of the list and deleted. The caller touches nothing of the object afterwards.
inline void leaveList(GameObject* object) {
  objectList.remove(object);
  delete object;
}
