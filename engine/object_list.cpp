#include "engine/object_list.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/dirty_grid.h"
#include "engine/profile.h"

ObjectList objectList;

void initObjectList() {
  for (GameObject*& slot : objectList.slots) slot = nullptr;
}

int32_t ObjectList::addFrom(int32_t first, GameObject* object) {
  if (first < 0) return 0;
  for (int32_t i = first; i < kObjectSlots; ++i) {
    if (!slots[i]) {
      slots[i] = object;
      return i;
    }
  }
  return 0;
}

void ObjectList::remove(const GameObject* object) {
  // The first slot that holds it: std::find looks at several slots a step.
  GameObject** slot = std::find(std::begin(slots), std::end(slots), object);
  if (slot != std::end(slots)) *slot = nullptr;
}

bool ObjectList::empty() const {
  for (const GameObject* slot : slots)
    if (slot) return false;
  return true;
}

void ObjectList::runFrame() {
  // An update may delete its own object and add others anywhere: every slot is read afresh, so
  // an object added above the one running is run later in this pass, one added below it waits
  // for the next frame's updates but is drawn in this one.
  for (int32_t i = 0; i < kObjectSlots; ++i) {
    if (slots[i]) slots[i]->animate();
    if (slots[i]) slots[i]->update();
  }
  switch (objectSwitches().secondPass) {
    case SecondPass::blink:
      for (GameObject* object : slots)
        if (object) object->stepBlink();
      break;
    case SecondPass::shadows:
      // Every shadow before any sprite, from the clean ground: no sprite lies under a shadow and
      // overlapping shadows do not darken each other.
      for (GameObject* object : slots)
        if (object) object->drawShadow();
      break;
    case SecondPass::none:
      break;
  }
  for (int32_t i = kObjectSlots - 1; i >= 0; --i) {
    GameObject* object = slots[i];
    if (!object) continue;
    object->draw();
    markDirty(dirtyGrid, *object);
  }
  // The ships take turns at being drawn on top and updated first.
  std::swap(slots[0], slots[1]);
}
