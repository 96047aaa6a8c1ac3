#include "effects/effect_art.h"

EffectArt effectArt;
