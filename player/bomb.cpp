#include "player/bomb.h"

Bomb::Bomb() { setShadow(0); }

void Bomb::detonate(int32_t, int32_t) {}
