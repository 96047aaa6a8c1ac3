// The classifiers' one question: is this object of one of these kinds (or made from one)?
#pragma once
#include "engine/game_object.h"

template <class... Kinds>
bool isOneOf(const GameObject& o) {
  return ((dynamic_cast<const Kinds*>(&o) != nullptr) || ...);
}
