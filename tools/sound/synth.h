// Renders a sound recipe into the game's sample format: 8000 Hz, 8-bit unsigned, mono.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sound/recipe.h"

constexpr int kEffectRate = 8000;

// Made at four times the rate, so the oscillators' edges and the filters behave, then
// low-passed below 4 kHz, taken down to 8000 Hz, its peak set to the recipe's and its last
// milliseconds faded so it ends without a click. False, with the reason, when speech fails.
bool renderRecipe(const Recipe& recipe, std::vector<uint8_t>& samples, std::string& why);
