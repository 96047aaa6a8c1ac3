// Spoken words for the weapon-switch cues, made by espeak-ng at build time. The same text,
// voice and espeak-ng release give the same samples on every machine.
#pragma once
#include <string>
#include <vector>

#include "tools/sound/recipe.h"

// The layer's text spoken at `rate` samples a second, from -1 to 1, without the silence
// espeak-ng puts around it. False, with the reason, when espeak-ng is missing or fails.
bool speak(const Layer& layer, int rate, std::vector<double>& samples, std::string& why);
