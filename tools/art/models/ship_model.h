// The player ship as a relief model, and the two looks it flies in. make_ships renders it at
// the bank steps; make_hud renders it small for the life icons, so both show the same ship.
#pragma once
#include <string>
#include <vector>

#include "tools/art/kit/palette_plan.h"
#include "tools/art/kit/relief.h"
#include "tools/art/kit/shade_image.h"

// Materials of a ship, in the order of a look's ramps.
enum ShipMaterial { kHull, kWing, kGlass, kDark, kGlow, kTrim, kMaterialCount };

struct ShipLook {
  const char* name;
  const char* ramps[kMaterialCount];
};

// Player 1 flies a white ship with blue wings, player 2 a white ship with red wings and gold
// trim: the two read apart at a glance, and neither looks like fire.
constexpr ShipLook kShipLooks[2] = {
    {"ship0", {"steel", "blue", "teal", "steel", "fire", "ice"}},
    {"ship1", {"steel", "red", "teal", "steel", "fire", "gold"}},
};

// The level ship, nose up, its origin in the middle: about 35 units across the wings and 31
// from nose to tail.
ReliefModel shipModel();

// The look's materials in ShipMaterial order; false, naming the ramp, when the plan lacks one.
bool shipMaterials(const PalettePlan& plan, const ShipLook& look, std::vector<Material>& materials, std::string& why);

// The light every ship render uses: from the upper left, with deep shade on the far side.
ReliefLight shipLight();

// The ship seen through `view` under the ship light, quantised with `dither` and outlined in ink:
// the ship frames and the life icons alike.
IndexedImage renderShipView(const ReliefRenderer& renderer, const ReliefView& view,
                            const std::vector<Material>& materials, double dither);
