// Stage 2's crafts, its air enemies and its boss alike, are raised hulls in one set of materials
// under one ink outline: the materials, the plan's ramps for them in the same order, and how their
// pictures are quantised.
#pragma once
#include "tools/art/kit/shade_image.h"

namespace stage2_crafts {

enum Material { kSteel, kRed, kFire, kOlive, kTeal, kSmoke, kIce, kRust, kDanger, kMaterialCount };

inline constexpr const char* kRamps[kMaterialCount] = {"steel", "red", "fire", "olive", "teal",
                                                       "smoke", "ice", "rust", "danger"};

// Dithered halfway between bands, with a one-pixel outline in ink (entry 1).
inline constexpr QuantiseOptions kInked{.dither = 0.5, .outline = 1};

}  // namespace stage2_crafts
