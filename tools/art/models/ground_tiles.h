// Ground tiles from a grid of corners. Every tile corner carries a natural terrain (ranked from
// deep water up to forest, so a coast passes through shallows and sand on its own) and a man-made
// surface (fields, concrete) with hard edges; a tile is painted from its four corners, a road
// crossing it and the slice of a structure standing on it. Everything inside a tile repeats every
// 16 pixels, so two tiles that share an edge always meet without a seam.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/kit/ground_canvas.h"

enum Terrain : uint8_t { kDeep, kShallow, kSand, kGrass, kForest };
enum Surface : uint8_t { kNatural, kField, kConcrete, kApron };

struct Corner {
  uint8_t terrain = kDeep;
  uint8_t surface = kNatural;
};

// Road arms leaving a tile.
enum RoadArm : uint8_t { kNorth = 1, kEast = 2, kSouth = 4, kWest = 8 };

// The structures the ground carries, painted over a footprint of whole tiles.
enum class Structure : uint8_t {
  none,
  house,       // 1 × 1
  barn,        // 2 × 1
  hangar,      // 4 × 3
  helipad,     // 2 × 2
  tanks,       // 2 × 2
  bunker,      // 1 × 1
  tower,       // 1 × 1
  radar,       // 1 × 1
  warehouse,   // 2 × 1
  runway,      // 1 × 1, repeats along a strip
  plant,       // 2 × 2
  barracks,    // 3 × 1
  containers,  // 2 × 1
  silo,        // 1 × 1
  crane,       // 1 × 2, on a quay
  jet,         // 2 × 2, parked on an apron
};

struct StructureSize {
  int columns, rows;
};
StructureSize structureSize(Structure s);

struct CellSpec {
  Corner corners[4];      // top left, top right, bottom left, bottom right
  uint8_t variant = 0;    // 0-3, for plain tiles that would otherwise all look alike
  uint8_t road = 0;       // RoadArm bits
  uint8_t taxiLine = 0;   // RoadArm bits of a painted guide line on an apron
  uint8_t fieldRows = 0;  // crops run 0: across, 1: up and down
  Structure structure = Structure::none;
  uint8_t sliceX = 0, sliceY = 0;  // which tile of the structure

  // Equal specs paint equal tiles.
  std::string key() const;
};

// The ramps the tiles paint with, in this order.
const std::vector<std::string>& groundRampNames();

// Paints one 16 × 16 tile.
GroundCanvas paintTile(const CellSpec& cell, const GroundRamps& ramps);
