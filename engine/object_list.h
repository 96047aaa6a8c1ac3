// The object list: every object that takes part in the frame, in 400 slots. A slot number is
// also a drawing layer: the list draws from slot 399 down to 0, so a lower slot lies on top.
// Each kind of object searches for a free slot from its own first slot, which sorts the picture
// into layers without any sorting at run time:
//
//     0  the player ships (they end in slot 0 or 1)
//     2  items, banners, signs, respawn effects, exhaust flames
//    50  enemy bullets, explosions, the bomb
//   100  sparks, particles, puffs, shrapnel, the players' shots
//   200  air targets, laser beams, homing lasers
//   250  boss parts (from 250 + n); ground structures from 348 + variant
//   300  ground targets, scenery, missiles
//   350  medals, the shield item, debris
//
// A full range simply spills into the ranges after it. The list never creates or deletes objects.
#pragma once
#include <cstdint>

#include "engine/game_object.h"

constexpr int32_t kObjectSlots = 400;

struct ObjectList {
  GameObject* slots[kObjectSlots] = {};

  // The first free slot from 2; 0 when none is free (the object is then not listed).
  int32_t add(GameObject* object) { return addFrom(2, object); }
  // The first free slot from `first`; 0 when none is free or `first` is outside 0-399. Only the
  // ships, searching from 0, can be given slot 0, and they do not test the result.
  int32_t addFrom(int32_t first, GameObject* object);
  // Frees the lowest slot that holds the object; nothing when none does.
  void remove(const GameObject* object);
  // One frame of the whole list: animate and update, the second pass, draw and mark dirty, and
  // the two ship slots exchanged.
  void runFrame();

  bool empty() const;
};

extern ObjectList objectList;

// Every slot free, as at program start.
void initObjectList();
