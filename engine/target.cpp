/*
 * Runs the global target table. add, addAt and addHigh all go through insert, which needs a free
 * table slot and then a free object-list slot from its first list slot. remove clears the table
 * slot and the list entry, forget clears only the table slot.
 */
#include "engine/target.h"

#include "engine/object_list.h"
#include "engine/profile.h"

TargetTable targetTable;

void initTargetTable() {
  for (Target*& slot : targetTable.slots) slot = nullptr;
}

int32_t TargetTable::find(const Target* target) const {
  for (int32_t i = 0; i < kTargetSlots; ++i)
    if (slots[i] == target) return i;
  return -1;
}

int32_t TargetTable::insert(int32_t firstListSlot, Target* target) {
  // find(nullptr) gives the first free table slot.
  const int32_t free = find(nullptr);
  if (free < 0) return 0;
  const int32_t listSlot = objectList.addFrom(firstListSlot, target);
  // The table slot is written only after the list accepts the target, so a list refusal leaves the
  // table unchanged.
  if (listSlot == 0) return 0;
  slots[free] = target;
  return listSlot;
}

int32_t TargetTable::add(Target* target) { return insert(200, target); }
int32_t TargetTable::addAt(int32_t n, Target* target) { return insert(250 + n, target); }
int32_t TargetTable::addHigh(Target* target) { return insert(objectSwitches().highTargetFirstSlot, target); }

void TargetTable::remove(const Target* target) {
  const int32_t i = find(target);
  if (i < 0) return;
  slots[i] = nullptr;
  objectList.remove(target);
}

void TargetTable::forget(const Target* target) {
  const int32_t i = find(target);
  if (i >= 0) slots[i] = nullptr;
}

Target* TargetTable::findHit(const GameObject& object) const {
  for (Target* target : slots)
    if (target && target->collidesWith(object)) return target;
  return nullptr;
}
