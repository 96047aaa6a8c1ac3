// Stage 6's flying enemies, painted as raised hulls like every craft: bright liveries over
// silver, engines and guns glowing in the fire ramp, lit from the upper left. Each model fills
// the frame its class needs, about the frame's middle, a pixel inside the edge for the outline.
#pragma once
#include <vector>

#include "tools/art/kit/raised_parts.h"

namespace stage6_air {

enum Material { kSteel, kRed, kFire, kViolet, kTeal, kSmoke, kIce, kGold, kDanger, kMaterialCount };

inline constexpr const char* kRamps[kMaterialCount] = {"steel", "red", "fire", "violet", "teal",
                                                       "smoke", "ice", "gold", "danger"};

// Dithered halfway between bands, with a one-pixel outline in ink (entry 1).
inline constexpr QuantiseOptions kInked{.dither = 0.5, .outline = 1};

// The aimed shooter, a dart, in a w × h frame, its nose `pitch` along the screen's y: 1 diving
// straight down, −1 climbing straight up, 0 on its back at the top of its loop.
std::vector<Part> aimedShooter(int w, int h, double pitch);

// The burst shooter, a broad twin-boom craft, in a 34 × h frame; `up` when its nose points up
// the screen. The lower the frame, the further it has rolled over, showing its dark belly.
std::vector<Part> burstShooter(int h, bool up);

// The sliding gunner: a squat armoured hull with side thrusters; `flash` lights it when hit.
std::vector<Part> slidingGunner(int w, int h, double flash);

// The gun slung under it, open 0 (shut) … 1 (fully out), in a w × 9 frame whose middle lies
// 6.5 pixels below the craft's centre; `fire` lights its muzzle.
std::vector<Part> timedGun(int w, double open, bool fire);

// The heavy gunship seen from above, 90 × 63; `flash` lights it when hit.
std::vector<Part> gunship(double flash);

// The exhaust flaring from the gunship's engines while it patrols, 73 × 30.
std::vector<Part> gunshipGlow();

// The homing flyer, a hooked fighter, turned to the angle of (dx, dy); it fits a frame 22 across
// whichever way it points.
std::vector<Part> homingFlyer(double dx, double dy);

// The spread shooter unfolding its wings, in a w × 29 frame; `flash` lights it when hit.
std::vector<Part> spreadShooter(int w, double flash);

// The pod craft's body, 56 × 30, and one of its pods, 32 × 18 (`side` −1 left, +1 right; the
// pod's middle lies 28 pixels to that side of the body and 6 above); `flash` lights either.
std::vector<Part> podCraft(double flash);
std::vector<Part> podCraftPod(int side, double flash);

}  // namespace stage6_air
