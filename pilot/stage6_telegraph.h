// What a stage-6 player reads from the final boss before its attacks come: the column its beam
// will fill once the side pods part, and the next orbs of each pod's turning ring stream.
#pragma once
#include <vector>

#include "pilot/pilot.h"

// The stage-6 pilot's telegraph: forecasts for the final boss's body and its side pods, none for
// any other object.
void stage6Telegraph(const GameObject& object, std::vector<Forecast>& coming);
