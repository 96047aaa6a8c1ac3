// Stage 6's two ground layers: a volcanic rift, ash plains cut by lava rivers between basalt
// cliffs, rising into ochre canyon walls and the plated decks of a fortress built over the lava,
// with conduits of molten metal running through the plating (the cycle at 224-227); and the
// nearer upper layer, sparse, of overpasses that cross the screen now and then.
//
// Both are planned on a grid of tile corners: a cell is painted from its four corners, so two
// cells that share an edge share the corners that shape it, and everything inside a tile repeats
// every 16 pixels; tiles meet without seams.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/kit/ground_canvas.h"

// The ground's natural levels, lowest first: a corner between lava and ash passes through a
// scorched cinder rim on its own.
enum Level : uint8_t { kLava, kCinder, kAsh, kHighland };

struct Corner6 {
  uint8_t level = kAsh;
  bool plated = false;  // fortress deck, with hard edges
};

// Conduit arms leaving a plated cell.
enum ConduitArm : uint8_t { kUp = 1, kRight = 2, kDown = 4, kLeft = 8 };

struct GroundCell {
  Corner6 corners[4];   // top left, top right, bottom left, bottom right
  uint8_t variant = 0;  // 0-4: the interior details of otherwise equal cells (4: a raised block)
  uint8_t tint = 1;     // 0-2: the plating's panels darker or lighter, in squares of 2 × 2 cells
  uint8_t conduit = 0;  // ConduitArm bits: lava channels across the plating
  uint8_t vent = 0;     // 1: a glowing vent grille in a plated cell

  std::string key() const;
};

// The upper layer's pieces, things that pass over the fight and go: girder spans and bridge decks
// across the rift, a stone arch, drifts of smoke and steam, and the lip of a cliff crossing a
// corner. None is thicker than a ship is tall where it is solid, so a ship under one still shows
// beside it; walls and cliff faces stand on the ground, under the ships and the HUD.
enum UpperPiece : uint8_t { kNoPiece, kLip, kGirder, kDeck, kArch, kSmoke };

struct UpperCell {
  uint8_t crag[4] = {0, 0, 0, 0};  // corner flags of a cliff lip: rock overhangs where they meet
  uint8_t piece = kNoPiece;        // the span, deck, arch or smoke over the cell (a lip is its crag)
  uint8_t part = 0;                // deck and girder: 0 middle, 1 left end, 2 right end
  uint8_t column = 0;              // arch: the cell's column; smoke: its puff
  uint8_t line = 0;                // arch and smoke: the cell's row inside the piece, from its top
  uint8_t variant = 0;

  bool clear() const { return !crag[0] && !crag[1] && !crag[2] && !crag[3] && piece == kNoPiece; }
  std::string key() const;
};

struct Stage6Layout {
  int width = 20;
  int height = 0;
  std::vector<GroundCell> ground;  // width × height, row 0 first
  std::vector<UpperCell> upper;    // the same
};

// A ground work: a plated pad, bolted over whatever the ground is there, for a turret to stand
// on. `line` is the main-map line of its middle counted up from the map's bottom line, `x` its
// middle across the map.
struct GroundWork {
  int line = 0;
  int x = 0;
};

// How far a ground work reaches from its middle: wide enough for the largest turret's frame.
constexpr int kGroundWorkReach = 18;

// The plan of both layers, `height` rows high. Rows counted from the bottom, where the stage
// starts. The upper rows in `clearUpperRows` (the holds' screens) and row 0 are left clear; a pad
// is laid at each of `works`.
Stage6Layout layoutStage6(int height, const std::vector<int>& clearUpperRows,
                          const std::vector<GroundWork>& works = {});

// The ramps the stage-6 tiles paint with, in this order, and the lava cycle's first entry.
const std::vector<std::string>& stage6RampNames();
bool loadStage6Ramps(const PalettePlan& plan, GroundRamps& ramps, int& lavaFirst, std::string& why);

// One 16 × 16 tile of each layer. An upper tile leaves its clear pixels at entry 0.
GroundCanvas paintGroundCell(const GroundCell& cell, const GroundRamps& ramps, int lavaFirst);
GroundCanvas paintUpperCell(const UpperCell& cell, const GroundRamps& ramps);

// Where the stage stands on its maps. Both maps are this high: the upper layer, at two lines a
// frame, reaches its top rows by the end of the fly-out, while the ground uses only its bottom
// ~530 rows.
constexpr int kStage6MapHeight = 1050;
// The distances the stage's events are tied to: the mid-boss comes, then the two holds.
constexpr int kMidBossProgress = 6500;
constexpr int kFirstHoldProgress = 7650;
constexpr int kSecondHoldProgress = 7950;

// The ground row at the top of the screen once the stage has scrolled `progress` lines (the
// first screen, 200, shows the bottom half of row height − 1 under twelve whole rows).
int groundTopRow(int height, int progress);
// The upper row at the top of the screen: 200 upper lines at the first screen, then two a frame;
// it stops at row 0.
int upperTopRow(int height, int progress);
// The upper rows on screen while the stage holds at `progress`: they must be clear.
std::vector<int> upperRowsShownAt(int height, int progress);
