// The deletion guard. Objects delete themselves while the object list, the target table and the
// bullet marks hold plain pointers to them or their slots; a deletion that leaves one of those
// behind would let the next frame run a freed object. In debug builds (tests included) such a
// deletion stops the program at once, naming the slot. Objects torn down after the program's
// clean end (statics) are let go: the list is not run again.
#pragma once
#include <cstdint>

struct GameObject;

#ifdef NDEBUG
inline constexpr bool kObjectGuard = false;
#else
inline constexpr bool kObjectGuard = true;
#endif

// Stops the program when a list slot or a target-table slot still holds the object.
void guardObjectDeletion(const GameObject* object);
// Stops the program when an enemy bullet that left its slot leaves the slot's bullet mark set.
void guardBulletMark(int32_t listSlot);
