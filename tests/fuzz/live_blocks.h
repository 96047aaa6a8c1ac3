// For a fuzz target that must free whatever the game made, whatever made it: operator new and
// delete replaced for the whole target, keeping the start of every block handed out and not yet
// deleted. An object listed in the object list or the target table is one to delete only when it
// starts such a block; one that does not lives inside another (a turret's head, a boss's pods, a
// rotor ring) or in static storage, and goes with its owner. Include it in one file of a target.
#pragma once
#include <cstdlib>
#include <functional>
#include <new>
#include <set>

namespace live_blocks {

// The set's own nodes come from malloc, so keeping it never calls the operator new it serves.
template <class T>
struct MallocAllocator {
  using value_type = T;
  MallocAllocator() = default;
  template <class U>
  explicit MallocAllocator(const MallocAllocator<U>&) {}
  T* allocate(size_t n) {
    if (void* p = std::malloc(n * sizeof(T))) return static_cast<T*>(p);
    throw std::bad_alloc();
  }
  void deallocate(T* p, size_t) { std::free(p); }
  bool operator==(const MallocAllocator&) const = default;
};

using Blocks = std::set<const void*, std::less<>, MallocAllocator<const void*>>;

// Made on first use and never destroyed: blocks are deleted until the very end of the process.
inline Blocks& blocks() {
  static Blocks* set = new (std::malloc(sizeof(Blocks))) Blocks;
  return *set;
}

inline void* allocate(size_t size) {
  void* p = std::malloc(size != 0 ? size : 1);
  if (p != nullptr) blocks().insert(p);
  return p;
}

inline void release(void* p) {
  if (p == nullptr) return;
  blocks().erase(p);
  std::free(p);
}

// Whether `p` is the start of a block operator new handed out and that is not deleted yet.
inline bool startsBlock(const void* p) { return blocks().contains(p); }

}  // namespace live_blocks

void* operator new(size_t size) {
  if (void* p = live_blocks::allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return live_blocks::allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return live_blocks::allocate(size); }
void operator delete(void* p) noexcept { live_blocks::release(p); }
void operator delete[](void* p) noexcept { live_blocks::release(p); }
void operator delete(void* p, size_t) noexcept { live_blocks::release(p); }
void operator delete[](void* p, size_t) noexcept { live_blocks::release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { live_blocks::release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { live_blocks::release(p); }
