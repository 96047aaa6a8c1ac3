// Making an object that has to find its place (a list slot, a table slot, a spot inside the
// window) before it may exist. The class's place() takes the place and finishes the object, or
// returns false having touched nothing; the object is then deleted at once, and the caller gets
// null in place of a pointer to freed memory. Every class whose objects are "discarded by their
// own constructor" when they cannot be listed is made through here.
#pragma once
#include <utility>

template <class T, class... Args>
T* spawn(Args&&... args) {
  T* object = new T;
  if (object->place(std::forward<Args>(args)...)) return object;
  delete object;
  return nullptr;
}

// Written last in the body of a class made through spawn(): the constructor and place() become
// private, for spawn() alone to call. The arguments after the class are place()'s parameters.
// Whatever follows it in the class stays private.
#define PELK_SPAWNED_BY_FACTORY(Class, ...) \
 private:                                   \
  Class() = default;                        \
  template <class T, class... Args>         \
  friend T* spawn(Args&&... args);          \
  bool place(__VA_ARGS__);
