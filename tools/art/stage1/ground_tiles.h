// Stage 1's ground tiles: a dry plateau of ochre dust, pale sandstone drifts, dark scrub and red
// rock, with asphalt roads, concrete pads and the round steel hatches the turrets rise from. A
// tile is painted from its four corners (terrain and pad), the road arms that cross it and the
// slice of a hatch standing on it. Everything inside a tile repeats every 16 pixels, so two tiles
// that share an edge meet without a seam.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/kit/ground_canvas.h"

namespace stage1 {

// The natural ground, ranked so that neighbours blend: drifts, dust, scrub, rock.
enum Terrain : uint8_t { kDrift, kDust, kScrub, kRock };

// Road arms leaving a tile.
enum RoadArm : uint8_t { kNorth = 1, kEast = 2, kSouth = 4, kWest = 8 };

struct Corner {
  uint8_t terrain = kDust;
  bool pad = false;  // concrete
};

struct Cell {
  Corner corners[4];    // top left, top right, bottom left, bottom right
  uint8_t variant = 0;  // 0-3, so plain ground does not repeat tile by tile
  uint8_t road = 0;     // RoadArm bits
  bool hatch = false;   // one quarter of a 2 × 2 tile hatch
  uint8_t sliceX = 0, sliceY = 0;

  // Equal cells paint equal tiles.
  std::string key() const;
};

// The ramps the tiles paint with, in this order.
const std::vector<std::string>& groundRampNames();

// Paints one 16 × 16 tile.
GroundCanvas paintTile(const Cell& cell, const GroundRamps& ramps);

}  // namespace stage1
