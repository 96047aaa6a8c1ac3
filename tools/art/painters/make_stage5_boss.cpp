// make_stage5_boss: the hull of stage 5's hover boss, seen from above and painted like the other
// crafts (raised plating lit from the upper left, an ink outline) in the shared colours: a broad
// armoured hover carrier, its skirt ringed with lift fans, the sockets of its four pods on the
// shoulders, the cannon mounts along its flanks and the core's armoured well in its middle. The
// hit frame is lit as if by the flash of the hit. The hull casts no shadow: it hovers low.
//
//   make_stage5_boss <palette plan> <output folder>
//
// Writes <folder>/stage5boss.catalogue and its images in <folder>/stage5boss/. The size, box
// and hit rectangles are the boss's rules.
#include <string>
#include <vector>

#include "tools/art/kit/frame_set_file.h"
#include "tools/art/kit/painter.h"
#include "tools/art/kit/raised_parts.h"

namespace {

enum Material { kSteel, kBlue, kIce, kSmoke, kFire, kGold, kMaterialCount };
constexpr const char* kRamps[kMaterialCount] = {"steel", "blue", "ice", "smoke", "fire", "gold"};
constexpr QuantiseOptions kInked{.dither = 0.5, .outline = 1};

// The hull, 96 × 134 around its middle, nose down the screen.
std::vector<Part> hull(double flash) {
  std::vector<Part> parts = {
      // The skirt and the armoured deck over it.
      {poly({{-44, -60}, {-20, -66}, {20, -66}, {44, -60}, {47, 30}, {34, 62}, {-34, 62}, {-47, 30}}), kSmoke, 4.0,
       flash - 0.05},
      {poly({{-38, -54}, {38, -54}, {40, 24}, {28, 52}, {-28, 52}, {-40, 24}}), kSteel, 8.0, flash - 0.2},
      // The bridge at the nose.
      {poly({{-16, 40}, {16, 40}, {10, 60}, {-10, 60}}), kBlue, 4.0, flash - 0.1},
      {Shape::ellipse(0, 52, 7, 4), kIce, 2.0, 0.2 + flash},
      // The core's armoured well.
      {Shape::ellipse(0, -3, 17, 15), kSmoke, 3.0, flash - 0.25},
      {Shape::ellipse(0, -3, 11, 10), kBlue, 2.0, flash},
      // The cannon mounts along the flanks.
      {poly({{-42, -30}, {-30, -30}, {-30, 30}, {-42, 26}}), kBlue, 3.0, flash - 0.15},
      {poly({{30, -30}, {42, -30}, {42, 26}, {30, 30}}), kBlue, 3.0, flash - 0.15},
  };
  // The pods' sockets on the shoulders and the hips.
  for (double x : {-22.0, 22.0})
    for (double y : {-40.0, 22.0}) parts.push_back({Shape::ellipse(x, y, 9, 13), kSmoke, 2.5, flash - 0.3});
  // Lift fans round the skirt, glowing from below.
  for (double y : {-50.0, -20.0, 10.0, 40.0}) {
    parts.push_back({Shape::ellipse(-45, y, 3.0, 5.0), kFire, 1.0, 0.25 + flash});
    parts.push_back({Shape::ellipse(45, y, 3.0, 5.0), kFire, 1.0, 0.25 + flash});
  }
  // Running lights at the stern.
  parts.push_back({Shape::ellipse(-18, -62, 2.0, 2.0), kGold, 1.0, 0.4 + flash});
  parts.push_back({Shape::ellipse(18, -62, 2.0, 2.0), kGold, 1.0, 0.4 + flash});
  return parts;
}

}  // namespace

int main(int argc, char** argv) {
  Painter painter;
  if (const int status = startPainter("make_stage5_boss", argc, argv, kRamps, painter)) return status;
  std::vector<ArtFrame> frames;
  // The hull's three hit rectangles: the deck, then the left and right halves of the stern.
  const std::string hits = "-43 -31 43 63 -32 -67 -3 2 1 -67 33 -1";
  frames.push_back(
      {"hoverHull", quantise(paint(96, 134, hull(0.0)), painter.materials, kInked), centredBox(96, 134, hits, true)});
  frames.push_back({"hoverHullHit", quantise(paint(96, 134, hull(0.2)), painter.materials, kInked),
                    centredBox(96, 134, "box", true)});
  return painter.writeSet("stage5boss", "shared", frames, "");
}
