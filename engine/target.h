// Targets: objects that can be shot, and the 50-slot table the weapons search and the bomb walks.
// Registering a target also lists it, in the layer that suits it; the table owns nothing.
#pragma once
#include <cstdint>

#include "engine/game_object.h"

struct Target : GameObject {
  // Weapons, debris, the bomb and contact with a ship. May delete the target.
  virtual void hit(int32_t damage) = 0;
  void setHitPoints(int32_t value) { hitPoints = value; }

  int32_t hitPoints = 0;
};

constexpr int32_t kTargetSlots = 50;

struct TargetTable {
  Target* slots[kTargetSlots] = {};

  // Each takes the first free table slot only when the object list also has a free slot from
  // its first slot (200; 250 + n; the profile's, 300 in stage 2) and returns the list slot, or
  // 0 when the target was not registered (then neither the table nor the list changed).
  int32_t add(Target* target);
  int32_t addAt(int32_t n, Target* target);
  int32_t addHigh(Target* target);
  // Out of the table and the list; nothing at all when the table does not hold it.
  void remove(const Target* target);
  // Out of the table only: a wreck that is still drawn must leave the list by itself later.
  void forget(const Target* target);
  // The first target in table order that touches the object; null when none does.
  Target* findHit(const GameObject& object) const;

 private:
  int32_t insert(int32_t firstListSlot, Target* target);
  int32_t find(const Target* target) const;
};

extern TargetTable targetTable;

// Every slot free, as at program start.
void initTargetTable();
