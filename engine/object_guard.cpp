#include "engine/object_guard.h"

#include <cstdio>
#include <cstdlib>

#include "engine/enemy_bullet_marks.h"
#include "engine/object_list.h"
#include "engine/target.h"
#include "pc/machine.h"

namespace {

bool armed = true;

void disarm(int) { armed = false; }

// Registered before main: the program's clean end runs it before any static is destroyed.
[[maybe_unused]] const bool disarmedAtEnd = (pc::atEnd(disarm), true);

[[noreturn]] void stop(const char* what, int32_t slot) {
  std::fprintf(stderr, "pelk: a game object was deleted while %s %d still refers to it\n", what, slot);
  std::fflush(stderr);
  std::abort();
}

}  // namespace

void guardObjectDeletion(const GameObject* object) {
  if (!armed) return;
  for (int32_t i = 0; i < kObjectSlots; ++i)
    if (objectList.slots[i] == object) stop("object-list slot", i);
  for (int32_t i = 0; i < kTargetSlots; ++i)
    if (targetTable.slots[i] == object) stop("target-table slot", i);
}

void guardBulletMark(int32_t listSlot) {
  if (!armed || listSlot < 0 || listSlot >= kObjectSlots || !enemyBulletSlots[listSlot]) return;
  // A mark whose slot holds another object belongs to that object; one whose slot still holds
  // this bullet is named by the list's own check.
  if (!objectList.slots[listSlot]) stop("the enemy-bullet mark of slot", listSlot);
}
