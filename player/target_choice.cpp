#include "player/target_choice.h"

#include "engine/target.h"

int32_t aimedShotCursor = 0;
int32_t homingMissileCursor = 0;
int32_t homingLaserCursor = 0;

int32_t pickTarget(int32_t& cursor) {
  // A cursor from anywhere else still names a slot; ours stay in 0-49 on their own.
  if (cursor < 0 || cursor >= kTargetSlots) cursor = 0;
  int32_t found = -1;
  for (int32_t slot = cursor; slot < kTargetSlots && found < 0; ++slot)
    if (targetTable.slots[slot]) found = slot;
  for (int32_t slot = 0; slot < cursor && found < 0; ++slot)
    if (targetTable.slots[slot]) found = slot;
  if (found >= 0) cursor = found;
  cursor = (cursor + 1) % kTargetSlots;
  return found;
}
