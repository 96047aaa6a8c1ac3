#include "tools/art/stage1/layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/art/kit/noise.h"

namespace stage1 {

namespace {

// The plan's grid of tile corners, loop row u being the bottom edge of the cells of loop row u;
// everything wraps at the loop's length.
class Plan {
 public:
  Plan(int width, int loop)
      : width_(width),
        loop_(loop),
        corners_(static_cast<size_t>((width + 1) * loop)),
        cells_(static_cast<size_t>(width * loop)) {}

  int wrap(int u) const { return ((u % loop_) + loop_) % loop_; }
  Corner& corner(int x, int u) { return corners_[static_cast<size_t>(wrap(u) * (width_ + 1) + x)]; }
  Cell& cell(int x, int u) { return cells_[static_cast<size_t>(wrap(u) * width_ + x)]; }

  // A road from point to point along a path of straight legs, each leg across or up.
  void road(const std::vector<std::pair<int, int>>& points) {
    for (size_t k = 1; k < points.size(); ++k) {
      auto [x, u] = points[k - 1];
      const auto [tx, tu] = points[k];
      while (u != tu) {
        cell(x, u).road |= kNorth;
        ++u;
        cell(x, u).road |= kSouth;
      }
      while (x != tx) {
        const int step = tx > x ? 1 : -1;
        cell(x, u).road |= step > 0 ? kEast : kWest;
        x += step;
        cell(x, u).road |= step > 0 ? kWest : kEast;
      }
    }
  }

  // A concrete pad over whole cells x0 … x0 + 3 × across and u0 … u0 + 3 × up, with across × up
  // hatches of 2 × 2 tiles a tile apart.
  void hatchBay(int x0, int u0, int across, int up) {
    for (int u = u0; u <= u0 + 3 * up + 1; ++u)
      for (int x = x0; x <= x0 + 3 * across + 1; ++x) corner(x, u).pad = true;
    for (int j = 0; j < up; ++j)
      for (int i = 0; i < across; ++i)
        for (int sy = 0; sy < 2; ++sy)
          for (int sx = 0; sx < 2; ++sx) {
            Cell& c = cell(x0 + 1 + 3 * i + sx, u0 + 1 + 3 * j + sy);
            c.hatch = true;
            c.sliceX = static_cast<uint8_t>(sx);
            c.sliceY = static_cast<uint8_t>(1 - sy);  // slice row 0 is the upper tile
          }
  }

  int width_, loop_;
  std::vector<Corner> corners_;
  std::vector<Cell> cells_;
};

// How strongly a stretch of open ground leans to one terrain at loop row u: 1 inside it, fading
// over four rows at each end.
double within(const Feature& f, int u) {
  const double d = std::min(u - f.firstRow, f.firstRow + f.rows - 1 - u);
  return std::clamp((d + 4.0) / 4.0, 0.0, 1.0);
}

}  // namespace

int loopRowOf(int mapRow, int height) { return mapRow == 0 ? 0 : height - 1 - mapRow; }

GroundLayout layoutStage1(int height) {
  GroundLayout layout;
  layout.height = height;
  const int loop = height - 1;
  Plan plan(layout.width, loop);
  using K = Feature::Kind;

  // The supply road winds up the whole loop and comes back to its own start.
  const std::vector<std::pair<int, int>> supply = {{9, 0},   {9, 48},   {13, 48},  {13, 110}, {5, 110},
                                                   {5, 180}, {11, 180}, {11, 233}, {9, 233},  {9, loop}};
  plan.road(supply);
  layout.features.push_back({K::road, "the supply road", 0, loop, 5, 9});

  struct Bay {
    const char* name;
    int x0, u0, across, up;
    std::vector<std::pair<int, int>> branch;  // the road out to it from the supply road
  };
  const Bay bays[] = {
      {"the bay by the first bend", 12, 20, 2, 1, {{9, 22}, {12, 22}}},
      {"the twin bays", 2, 60, 2, 2, {{13, 63}, {9, 63}}},
      {"the long bay", 15, 82, 1, 3, {{13, 88}, {15, 88}}},
      {"the gun line", 8, 140, 3, 1, {{5, 141}, {8, 141}}},
      {"the crossroads bay", 1, 200, 2, 1, {{11, 201}, {8, 201}}},
      {"the last bay", 13, 246, 2, 1, {{9, 248}, {13, 248}}},
  };
  for (const Bay& bay : bays) {
    plan.hatchBay(bay.x0, bay.u0, bay.across, bay.up);
    plan.road(bay.branch);
    layout.features.push_back({K::hatchBay, bay.name, bay.u0, 3 * bay.up + 1, bay.x0, 3 * bay.across + 1});
    const auto [bx, bu] = bay.branch.front();
    const int ex = bay.branch.back().first;
    layout.features.push_back(
        {K::road, std::string("the road to ") + bay.name, bu, 1, std::min(bx, ex), std::abs(ex - bx) + 1});
  }
  // A cross road runs off both edges of the map.
  plan.road({{0, 215}, {19, 215}});
  layout.features.push_back({K::road, "the cross road", 215, 1, 0, 20});

  // Open ground: the terrain rank comes from noise wrapped round the loop, leaning toward drifts,
  // rock or scrub in the named stretches.
  const Feature open[] = {
      {K::openGround, "the drift field", 28, 16, 0, 20},
      {K::openGround, "the red badlands", 112, 24, 0, 20},
      {K::openGround, "the scrub flats", 160, 18, 0, 20},
      {K::openGround, "the broken rise", 226, 16, 0, 20},
  };
  const double lean[] = {-0.14, 0.16, 0.08, 0.12};
  for (const Feature& f : open) layout.features.push_back(f);
  const double radius = loop * 0.2 / (2 * std::numbers::pi);
  for (int u = 0; u < loop; ++u)
    for (int x = 0; x <= layout.width; ++x) {
      const double t = 2 * std::numbers::pi * u / loop;
      double n = fractalNoise3(x * 0.2, radius * std::cos(t), radius * std::sin(t), 4, 1301u);
      for (size_t k = 0; k < std::size(open); ++k) n += lean[k] * within(open[k], u);
      Corner& c = plan.corner(x, u);
      c.terrain = n < 0.42 ? kDrift : n < 0.55 ? kDust : n < 0.62 ? kScrub : kRock;
    }

  // Cells take their corners and a variant; map row r shows loop row h − 1 − r, and row 0 (which
  // the loop skips) repeats the bottom row.
  layout.cells.resize(static_cast<size_t>(layout.width * height));
  for (int row = 0; row < height; ++row) {
    const int u = loopRowOf(row, height);
    for (int x = 0; x < layout.width; ++x) {
      Cell c = plan.cell(x, u);
      c.corners[0] = plan.corner(x, u + 1);
      c.corners[1] = plan.corner(x + 1, u + 1);
      c.corners[2] = plan.corner(x, u);
      c.corners[3] = plan.corner(x + 1, u);
      c.variant = static_cast<uint8_t>(hashPoint(x, u, 0, 977u) % 4);
      layout.cells[static_cast<size_t>(row * layout.width + x)] = c;
    }
  }
  return layout;
}

}  // namespace stage1
