// What a stage-6 player reads before an attack comes: the column the final boss's beam will fill
// once the side pods part, the next shots of each pod's gun and the next orbs of its turning ring
// stream, and the two lines a spread shooter fans its shots down once it starts to slow.
#pragma once
#include <cstdint>
#include <vector>

#include "pilot/pilot.h"

// The stage-6 pilot's telegraph: forecasts for the final boss's body and its side pods and for
// the spread shooter, none for any other object.
void stage6Telegraph(const GameObject& object, std::vector<Forecast>& coming);

// Frames of a pod's ring stream read ahead: the pilot plans its way through the next sweep, and
// the novice reads what it sees some 13 frames late.
constexpr int32_t kRingLookAhead = 50;
