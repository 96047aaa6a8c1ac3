// Stage 5's ground: a frozen borderland. Slate moor under lichen and drifted snow, pine stands
// in the valleys, a glacier split by crevasses, and at the end the concrete aprons of an outpost
// and its landing field, where the stage stands still for its boss: a runway with its markings
// and edge lights between two taxiways, hangars on the aprons, blast fences at the runway's
// ends, the snow worn back where the field meets it.
//
// Planned on a grid of tile corners like the other grounds: a cell is painted from its four
// corners, so two cells that share an edge share the corners that shape it, and the noise inside
// a tile repeats every 16 pixels; tiles meet without seams. The map's top edge is planned to meet
// its bottom edge, so the stage's clear, which may scroll past the top, loops without a seam.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/kit/ground_canvas.h"

// The ground's natural levels, lowest first; neighbouring corners blend through the levels
// between them.
enum Level5 : uint8_t { kSlate, kLichen, kSnow, kGlacier };

struct Corner5 {
  uint8_t level = kSnow;
  bool pines = false;  // a stand of pines grows round the corner
  bool apron = false;  // concrete, with hard edges
};

struct Cell5 {
  Corner5 corners[4];   // top left, top right, bottom left, bottom right
  uint8_t variant = 0;  // 0-3: the details inside otherwise equal cells
  uint8_t marking = 0;  // on a wholly paved cell: 1 a painted stripe, 2 a beacon
  // In the landing field: the cell's column and its row counted up from the field's foot; the
  // field is painted from one plan across its cells. −1 elsewhere.
  int16_t fieldX = -1, fieldY = -1;

  std::string key() const;
};

struct Stage5Layout {
  int width = 20;
  int height = 0;
  std::vector<Cell5> cells;  // width × height, row 0 first
};

// The map's height in rows: the stage from its first screen to the still stage at 7500, the
// clear's run-on, a long tally and the fly-out's 2,100 lines all fit below row 1.
constexpr int kStage5MapHeight = 700;
// The distances the stage's events are tied to: the boss comes, the map stops.
constexpr int kHoverBossProgress = 6000;
constexpr int kStillProgress = 7500;
// The landing field's rows, counted up from the map's bottom edge.
constexpr int kFieldFirstRow = 436, kFieldEndRow = 516;

Stage5Layout layoutStage5(int height);

// The ramps the stage-5 tiles paint with, in this order.
const std::vector<std::string>& stage5RampNames();

GroundCanvas paintStage5Cell(const Cell5& cell);
