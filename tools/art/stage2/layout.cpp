#include "tools/art/stage2/layout.h"

#include <algorithm>
#include <cmath>

#include "tools/art/kit/noise.h"

namespace {

// Rows up from the bottom of the map (tile units) where the scenery changes.
constexpr double kCoast = 522.0;      // the beach
constexpr double kBaseStart = 874.0;  // the base's concrete begins
constexpr double kBaseEnd = 994.5;    // the sea wall at the top of the base
constexpr double kRiverTop = 884.0;   // the river runs into the harbour here

// A gentle shore with a bay where the river comes out.
double coastLine(double x) {
  return kCoast + 2.2 * std::sin(x * 0.33 + 1.0) + 0.9 * std::sin(x * 0.9 + 0.4) +
         3.0 * std::exp(-(x - 10.5) * (x - 10.5) / 10.0);
}

// The river's middle, in tile columns; it keeps within the part of the playfield always seen.
double riverLine(double d) { return 10.0 + 2.6 * std::sin(d / 29.0) + 0.9 * std::sin(d / 9.5 + 2.0); }

struct Bump {
  double x, d, radius, peak;
};

struct Rect {
  double left, bottom, right, top;  // tile columns, rows up; inclusive
  bool contains(double x, double d) const { return x >= left && x <= right && d >= bottom && d <= top; }
};

class Planner {
 public:
  explicit Planner(int height) : random_(2024u) {
    layout_.height = height;
    layout_.corners.resize(static_cast<size_t>(layout_.width + 1) * static_cast<size_t>(height + 1));
    layout_.cells.resize(static_cast<size_t>(layout_.width) * static_cast<size_t>(height));
  }

  GroundLayout run() {
    planIslands();
    planLakes();
    planBase();
    for (int row = 0; row <= layout_.height; ++row)
      for (int x = 0; x <= layout_.width; ++x) layout_.corner(x, row) = cornerAt(x, up(row));
    planFields();
    makeCells();
    planRoads();
    planVillage();
    planBaseBuildings();
    return layout_;
  }

 private:
  // Rows up from the bottom of the map for a corner row.
  double up(int cornerRow) const { return layout_.height - cornerRow; }
  int cornerRowOf(double d) const { return layout_.height - static_cast<int>(std::lround(d)); }
  int mapRowOf(int rowsUp) const { return layout_.height - 1 - rowsUp; }

  void planIslands() {
    // Islets and reefs through the warp, growing denser toward the coast. An islet is a few
    // overlapping hills, so no two are alike and none is round.
    for (double d = 34.0; d < kCoast - 7.0;) {
      const double nearCoast = std::clamp((d - 380.0) / 140.0, 0.0, 1.0);
      const bool reef = random_.below(3) == 0;
      const double x = random_.between(2.5, 17.5);
      const int hills = reef ? 1 : 2 + random_.below(2);
      for (int k = 0; k < hills; ++k) {
        const double radius = reef ? random_.between(1.2, 2.0) : random_.between(1.5, 2.4 + 1.2 * nearCoast);
        const double peak = reef ? 1.4 : random_.between(2.4, 3.4 + 0.8 * nearCoast);
        islands_.push_back({x + random_.between(-1.6, 1.6), d + random_.between(-1.4, 1.4), radius, peak});
      }
      d += random_.between(14.0, 34.0) * (1.0 - 0.55 * nearCoast);
    }
  }

  void planLakes() {
    lakes_.push_back({5.5, 655.0, 2.6, 0.0});
    lakes_.push_back({14.5, 738.0, 2.8, 0.0});
    lakes_.push_back({5.5, 808.0, 2.4, 0.0});
  }

  // The base: concrete on the water, cut by the harbour and docks, with aprons before the
  // hangars and a lawn or two.
  void planBase() {
    basins_ = {
        {7.0, kBaseStart - 2.0, 13.0, 924.0},  // the harbour, fed by the river
        {9.0, 924.0, 11.0, 947.0},             // the channel between the hangars, to the canal
        {3.0, 904.0, 7.0, 912.0},              // a side dock off the harbour
        {4.0, 948.0, 16.0, 952.0},             // the canal across the middle
        {11.0, 957.0, 15.0, 986.0},            // the boat pen under the last gun line
        {2.0, 976.0, 5.0, 986.0},              // a fuel dock
    };
    piers_ = {
        {7.0, 896.0, 10.0, 897.0},  // finger piers into the harbour
        {10.0, 913.0, 13.0, 914.0},
        {13.0, 975.0, 13.0, 986.0},
    };
    aprons_ = {
        {1.0, 927.0, 7.0, 945.0},
        {13.0, 927.0, 19.0, 945.0},
        {6.0, 955.0, 10.0, 964.0},
        {17.0, 955.0, 20.0, 992.0},
    };
    // Pads in the farmland, clear of the river, the lakes and the roads, where the stage script
    // stands its ground structures (data/stage21.txt): concrete laid over the fields.
    pads_ = {
        {3.0, 540.0, 7.0, 543.0},   {13.0, 548.0, 17.0, 551.0}, {3.0, 556.0, 7.0, 559.0},   {3.0, 578.0, 9.0, 581.0},
        {3.0, 596.0, 8.0, 601.0},   {3.0, 606.0, 7.0, 610.0},   {3.0, 630.0, 7.0, 635.0},   {13.0, 630.0, 17.0, 635.0},
        {13.0, 638.0, 17.0, 642.0}, {12.0, 662.0, 17.0, 667.0}, {12.0, 674.0, 17.0, 679.0}, {13.0, 694.0, 17.0, 700.0},
        {3.0, 712.0, 7.0, 717.0},   {13.0, 712.0, 17.0, 717.0}, {3.0, 722.0, 7.0, 726.0},   {13.0, 722.0, 17.0, 727.0},
        {3.0, 749.0, 8.0, 755.0},   {3.0, 774.0, 9.0, 777.0},   {3.0, 784.0, 8.0, 789.0},   {3.0, 795.0, 7.0, 800.0},
        {13.0, 816.0, 17.0, 821.0}, {3.0, 818.0, 7.0, 823.0},   {13.0, 826.0, 17.0, 831.0}, {12.0, 848.0, 17.0, 853.0},
        {12.0, 855.0, 16.0, 861.0}, {12.0, 862.0, 17.0, 867.0},
    };
    lawns_ = {
        {0.0, 884.0, 2.0, 896.0},
        {17.0, 880.0, 20.0, 892.0},
        {0.0, 955.0, 3.0, 966.0},
    };
  }

  // On a pad or the ring of corners round it, which the pad's kerb needs clear.
  bool nearPad(double x, double d) const {
    for (double dx = -1.0; dx <= 1.0; dx += 1.0)
      for (double dd = -1.0; dd <= 1.0; dd += 1.0)
        if (inAny(pads_, x + dx, d + dd)) return true;
    return false;
  }

  bool inBase(double x, double d) const { return d >= kBaseStart && d <= kBaseEnd && x >= -1.0 && x <= 21.0; }

  static bool inAny(const std::vector<Rect>& rects, double x, double d) {
    for (const Rect& r : rects)
      if (r.contains(x, d)) return true;
    return false;
  }

  Corner cornerAt(int x, double d) const {
    Corner c;
    if (d > kBaseEnd || d < 0.5) return c;  // open sea at the very bottom and above the base
    if (inBase(x, d)) {
      // Concrete over water: the basins are quays cut in it, with sheer sides; lawns are grass
      // to their edges, so no beach runs round them.
      const bool lawnNear = inAny(lawns_, x, d) || inAny(lawns_, x - 1, d) || inAny(lawns_, x + 1, d) ||
                            inAny(lawns_, x, d - 1) || inAny(lawns_, x, d + 1);
      c.terrain = lawnNear ? kGrass : kDeep;
      if (inAny(lawns_, x, d)) return c;
      if (!inAny(basins_, x, d) || inAny(piers_, x, d)) c.surface = inAny(aprons_, x, d) ? kApron : kConcrete;
      return c;
    }
    const double e = elevation(x, d);
    c.terrain = static_cast<uint8_t>(std::clamp<long>(std::lround(e), 0, 4));
    if (inAny(pads_, x, d)) {
      c.terrain = kGrass;
      c.surface = kConcrete;
    }
    return c;
  }

  double elevation(double x, double d) const {
    const double land = d - coastLine(x);
    double e = 0.0;
    if (land < 0.0) {
      for (const Bump& b : islands_) {
        const double r = std::hypot(x - b.x, d - b.d) / b.radius;
        e = std::max(e, b.peak * (1.0 - r));
      }
      // The shallows before the beach.
      e = std::max(e, 2.0 + land * 0.9);
      return e;
    }
    e = std::min(3.0, 2.0 + land * 1.1);
    if (land > 3.0 && fractalNoise(x * 0.23, d * 0.19, 3, 77u) > 0.56) e = 4.0;
    // The river, from the sea up to the harbour.
    if (d < kRiverTop + 2.0) {
      const double across = std::fabs(x - riverLine(d));
      e = std::min(e, std::max(0.0, across - 1.0) * 1.9);
    }
    for (const Bump& lake : lakes_) {
      const double r = std::hypot((x - lake.x) / lake.radius, (d - lake.d) / (lake.radius * 1.6)) +
                       0.5 * (fractalNoise(x * 0.5, d * 0.5, 2, 31u) - 0.5);
      e = std::min(e, std::max(0.0, r - 0.55) * 4.0);
    }
    return e;
  }

  // Farmland: a patchwork of plots on both sides of the river, in bands with lanes between
  // them, each plot sown or ploughed in its own direction; woods and water are left as they are.
  void planFields() {
    for (double d = kCoast + 8.0; d < kBaseStart - 14.0;) {
      const double height = std::floor(random_.between(3.0, 6.0));
      double nearest = 99.0, farthest = -99.0;
      for (double dd = d; dd <= d + height; dd += 1.0) {
        nearest = std::min(nearest, riverLine(dd));
        farthest = std::max(farthest, riverLine(dd));
      }
      for (const auto& [from, to] : {std::pair{4.0, std::floor(nearest - 3.2)}, {std::ceil(farthest + 3.2), 15.0}}) {
        for (double left = from; left + 1.0 <= to;) {
          const double right = std::min(to, left + std::floor(random_.between(1.0, 5.0)));
          if (random_.below(10) < 7) sow({left, d, right, d + height}, static_cast<uint8_t>(random_.below(4)));
          left = right + 2.0;
        }
      }
      d += height + 2.0;
    }
  }

  void sow(const Rect& plot, uint8_t rows) {
    for (double x = plot.left; x <= plot.right; x += 1.0)
      for (double d = plot.bottom; d <= plot.top; d += 1.0) {
        const double e = elevation(x, d);
        if (e < 2.5) return;  // fields take woods, never shores or water
        if (nearPad(x, d)) return;
      }
    for (double x = plot.left; x <= plot.right; x += 1.0)
      for (double d = plot.bottom; d <= plot.top; d += 1.0) {
        Corner& c = layout_.corner(static_cast<int>(x), cornerRowOf(d));
        c.surface = kField;
        c.terrain = kGrass;
      }
    fields_.push_back({plot, rows});
  }

  void makeCells() {
    for (int row = 0; row < layout_.height; ++row)
      for (int x = 0; x < layout_.width; ++x) {
        CellSpec& cell = layout_.cell(x, row);
        cell.corners[0] = layout_.corner(x, row);
        cell.corners[1] = layout_.corner(x + 1, row);
        cell.corners[2] = layout_.corner(x, row + 1);
        cell.corners[3] = layout_.corner(x + 1, row + 1);
        bool plain = true;
        for (const Corner& c : cell.corners)
          if (c.terrain != cell.corners[0].terrain || c.surface != cell.corners[0].surface) plain = false;
        // Only plain tiles come in variants: the rest differ by their corners anyway.
        if (plain) cell.variant = static_cast<uint8_t>(hashPoint(x, row, 0, 4242u) % 4);
        for (const auto& f : fields_)
          if (f.first.contains(x + 0.5, up(row + 1) + 0.5)) cell.fieldRows = f.second;
      }
  }

  bool land(int x, int row) const {
    const CellSpec& c =
        layout_.cells[static_cast<size_t>(row) * static_cast<size_t>(layout_.width) + static_cast<size_t>(x)];
    for (const Corner& k : c.corners)
      if (k.terrain < kSand) return false;
    return true;
  }

  void road(int x, int row, uint8_t arms) { layout_.cell(x, row).road |= arms; }

  // A road from (x, rows up d0) to (x, d1) and the crossroads on it.
  void verticalRoad(int x, int d0, int d1) {
    for (int d = d0; d <= d1; ++d) {
      uint8_t arms = 0;
      if (d < d1) arms |= kNorth;
      if (d > d0) arms |= kSouth;
      road(x, mapRowOf(d), arms);
    }
  }

  void horizontalRoad(int d, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) {
      uint8_t arms = 0;
      if (x < x1 || x1 == layout_.width - 1) arms |= kEast;
      if (x > x0 || x0 == 0) arms |= kWest;
      road(x, mapRowOf(d), arms);
    }
  }

  void planRoads() {
    const int start = static_cast<int>(kCoast) + 8, end = static_cast<int>(kBaseStart) + 3;
    verticalRoad(2, start, end);
    verticalRoad(17, start, end);
    for (int d : {start, 566, 624, 690, 770, 842, end}) horizontalRoad(d, 0, layout_.width - 1);
    // The roads into the base run on along its quays.
    verticalRoad(2, end, 900);
    verticalRoad(17, end, 924);
  }

  // Stands a structure with its bottom left tile at column x, `bottom` rows up, when its whole
  // footprint is free, even ground; elsewhere it is left out.
  void place(Structure s, int x, int bottom) {
    const StructureSize size = structureSize(s);
    const int topRow = mapRowOf(bottom + size.rows - 1);
    for (int j = 0; j <= size.rows; ++j)
      for (int i = 0; i <= size.columns; ++i)
        if (nearPad(x + i, bottom + j)) return;  // the pads are kept for the script's structures
    const Corner ground = layout_.corner(x, topRow);
    if (ground.surface == kNatural && ground.terrain < kGrass) return;  // never on water or sand
    for (int j = 0; j < size.rows; ++j)
      for (int i = 0; i < size.columns; ++i) {
        const CellSpec& c = layout_.cell(x + i, topRow + j);
        if (c.road || c.taxiLine || c.structure != Structure::none) return;
        // Concrete hides the terrain under it; natural ground must be all of one kind.
        for (const Corner& k : c.corners)
          if (k.surface != ground.surface || (k.surface == kNatural && k.terrain != ground.terrain)) return;
      }
    for (int j = 0; j < size.rows; ++j)
      for (int i = 0; i < size.columns; ++i) {
        CellSpec& c = layout_.cell(x + i, topRow + j);
        c.structure = s;
        c.sliceX = static_cast<uint8_t>(i);
        c.sliceY = static_cast<uint8_t>(j);
        c.variant = 0;
      }
  }

  void planVillage() {
    // Houses along the roads, a barn among the fields.
    for (int d = static_cast<int>(kCoast) + 10; d < static_cast<int>(kBaseStart) - 4; ++d)
      for (int x : {1, 3, 16, 18}) {
        const int row = mapRowOf(d);
        if (!land(x, row) || layout_.cell(x, row).road || layout_.cell(x, row).fieldRows) continue;
        const bool besideRoad = (x > 0 && layout_.cell(x - 1, row).road) || (x < 19 && layout_.cell(x + 1, row).road);
        const bool village = (d > 680 && d < 720) || (d > 600 && d < 630);
        if (besideRoad && hashPoint(x, d, 0, 99u) % (village ? 2u : 9u) == 0) place(Structure::house, x, d);
      }
    for (int d = static_cast<int>(kCoast) + 14; d < static_cast<int>(kBaseStart) - 10; d += 23)
      for (int x = 4; x < 15; ++x)
        if (hashPoint(x, d, 1, 98u) % 7 == 0) place(Structure::barn, x, d);
  }

  void taxiLine(int x, int d0, int d1) {
    for (int d = d0; d <= d1; ++d) {
      uint8_t arms = 0;
      if (d < d1) arms |= kNorth;
      if (d > d0) arms |= kSouth;
      layout_.cell(x, mapRowOf(d)).taxiLine |= arms;
    }
  }

  void planBaseBuildings() {
    const int b = static_cast<int>(kBaseStart);
    // Round the harbour: the guard posts at the gate, fuel, stores and cranes on the quays.
    place(Structure::bunker, 3, b + 2);
    place(Structure::bunker, 15, b + 2);
    place(Structure::tanks, 3, b + 7);
    place(Structure::containers, 14, b + 7);
    place(Structure::containers, 14, b + 9);
    place(Structure::crane, 6, b + 12);
    place(Structure::crane, 13, b + 24);
    place(Structure::plant, 14, b + 12);
    place(Structure::warehouse, 3, b + 16);
    place(Structure::barracks, 2, b + 18);
    place(Structure::silo, 5, b + 22);
    place(Structure::tower, 4, b + 26);
    place(Structure::barracks, 14, b + 17);
    place(Structure::radar, 15, b + 23);
    place(Structure::helipad, 14, b + 26);
    place(Structure::containers, 3, b + 28);
    place(Structure::silo, 18, b + 20);
    // The hangars at the head of their aprons, guide lines leading out of them.
    place(Structure::hangar, 2, b + 68);
    place(Structure::hangar, 14, b + 68);
    taxiLine(4, b + 53, b + 67);
    taxiLine(16, b + 53, b + 67);
    for (int d : {b + 55, b + 60}) {
      place(Structure::jet, 1, d);
      place(Structure::jet, 5, d);
      place(Structure::jet, 13, d);
      place(Structure::jet, 17, d);
    }
    place(Structure::bunker, 7, b + 56);
    place(Structure::bunker, 12, b + 62);
    place(Structure::containers, 11, b + 53);
    place(Structure::plant, 7, b + 66);
    place(Structure::silo, 12, b + 69);
    // Beyond the canal: the heart of the base.
    place(Structure::helipad, 7, b + 83);
    place(Structure::jet, 18, b + 72);
    taxiLine(8, b + 81, b + 82);
    place(Structure::tanks, 1, b + 82);
    place(Structure::plant, 11, b + 81);
    place(Structure::warehouse, 13, b + 85);
    place(Structure::radar, 4, b + 87);
    place(Structure::tower, 9, b + 88);
    place(Structure::barracks, 1, b + 90);
    place(Structure::bunker, 6, b + 93);
    place(Structure::plant, 8, b + 96);
    place(Structure::warehouse, 5, b + 99);
    place(Structure::crane, 10, b + 100);
    place(Structure::tanks, 6, b + 104);
    place(Structure::containers, 9, b + 110);
    place(Structure::bunker, 16, b + 112);
    place(Structure::silo, 1, b + 112);
    for (int d = b + 81; d < b + 118; ++d) place(Structure::runway, 18, d);
  }

  GroundLayout layout_;
  ArtRandom random_;
  std::vector<Bump> islands_, lakes_;
  std::vector<Rect> basins_, piers_, aprons_, lawns_, pads_;
  std::vector<std::pair<Rect, uint8_t>> fields_;
};

}  // namespace

GroundLayout layoutStage2(int height) { return Planner(height).run(); }
