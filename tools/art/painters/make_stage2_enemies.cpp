// make_stage2_enemies: stage 2's ground enemies, scenery and heavy flyers, pre-rendered from
// relief models (tools/art/stage2/enemy_models.cpp) looking straight down from the tiles' view,
// lit from the upper left like every sprite, quantised to the plan's sprite and ground ramps,
// outlined and cropped to the exact size each class needs.
//
//   make_stage2_enemies <palette plan> <output folder>
//
// Writes <folder>/stage2ground.catalogue and its images in <folder>/stage2ground/.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "formats/direction_steps.h"
#include "tools/art/kit/frame_set_file.h"
#include "tools/art/kit/hazard.h"
#include "tools/art/kit/painter.h"
#include "tools/art/kit/palette_plan.h"
#include "tools/art/stage2/enemy_models.h"

namespace {

// The structures' footprints, variants 2 … 27.
constexpr std::array<std::array<int, 2>, 26> kStructureSizes{
    {{27, 25}, {52, 71}, {52, 71}, {59, 63}, {55, 63}, {58, 64}, {55, 63}, {88, 29}, {91, 32},
     {32, 21}, {32, 21}, {30, 32}, {30, 32}, {54, 71}, {55, 71}, {50, 87}, {48, 87}, {70, 67},
     {52, 76}, {45, 65}, {62, 67}, {62, 86}, {53, 65}, {43, 69}, {54, 67}, {43, 61}}};
constexpr std::array<std::array<int, 2>, 8> kVehicleSizes{
    {{10, 13}, {15, 17}, {21, 21}, {24, 24}, {33, 27}, {34, 27}, {34, 27}, {21, 26}}};
constexpr std::array<std::array<int, 2>, 8> kSurfacingSizes{
    {{18, 8}, {21, 10}, {25, 13}, {33, 15}, {39, 19}, {47, 23}, {52, 25}, {56, 27}}};

// The head's frame for a direction: the four the game fixes, the rest from the barrel's reach.
std::array<int, 2> headSize(int d) {
  switch (d) {
    case 0:
      return {15, 22};
    case 5:
      return {25, 16};
    case 12:
      return {16, 22};
    case 19:
      return {26, 16};
    default:
      break;
  }
  const double a = std::atan2(directionDx[d], -directionDy[d]);
  const int w = 2 * static_cast<int>(std::lround(std::max(7.0, 10.5 * std::fabs(std::sin(a)) + 1.5))) + 1;
  const int h = 2 * static_cast<int>(std::lround(std::max(7.5, 9.0 * std::fabs(std::cos(a)) + 2.0)));
  return {w, h};
}

}  // namespace

int main(int argc, char** argv) {
  const char* ramps[kEnemyMaterialCount] = {"steel", "concrete", "metal", "roof",  "paint", "asphalt", "olive",
                                            "rust",  "red",      "fire",  "ice",   "smoke", "soil",    "rock",
                                            "teal",  "blue",     "tan",   "green", "gold",  "danger"};
  Painter painter;
  if (const int status = startPainter("make_stage2_enemies", argc, argv, ramps, painter)) return status;
  ReliefLight light;
  QuantiseOptions inked;
  inked.dither = 0.35;
  inked.outline = 1;
  QuantiseOptions bare = inked;
  bare.outline = -1;

  std::vector<ArtFrame> frames;
  auto render = [&](const std::string& name, int w, int h, const ReliefModel& model, const QuantiseOptions& q,
                    std::string geometry = {}) {
    const ReliefRenderer renderer(model);
    const ShadeImage shade = renderer.render(centredView(w, h, 0.0), light);
    frames.push_back(
        {name, quantise(shade, painter.materials, q), geometry.empty() ? centredBox(w, h, "box") : geometry});
  };
  auto box = [](int l, int t, int r, int b) {
    return std::to_string(l) + " " + std::to_string(t) + " " + std::to_string(r) + " " + std::to_string(b);
  };

  for (int k = 0; k < 9; ++k) {  // 25 wide, 11-15 high: the wings beat
    const int h = 11 + static_cast<int>(std::lround(4.0 * std::fabs(std::sin(k * 3.14159265358979 / 9.0))));
    render("gull" + std::to_string(k), 25, h, gullModel(k, h), inked);
  }
  for (int v = 2; v <= 27; ++v) {
    const auto [w, h] = kStructureSizes[static_cast<size_t>(v - 2)];
    render("structure" + std::to_string(v), w, h, structureModel(v, w, h), inked);
  }
  for (int k = 0; k < 8; ++k) {
    const auto [w, h] = kVehicleSizes[static_cast<size_t>(k)];
    std::string geometry;
    // The dust cloud is no target: only the tank in it can be hit.
    if (k == 5) geometry = "box centred hit " + box(-11, -13, 11, 14) + " offset -17 -13";
    if (k == 6) geometry = "box centred hit " + box(-10, -13, 10, 14) + " offset -17 -13";
    render("vehicle" + std::to_string(k), w, h, vehicleModel(k, w, h), inked, geometry);
  }
  render("turretBase0", 24, 32, turretBaseModel(false, false), inked);
  render("turretBase1", 24, 32, turretBaseModel(true, false), inked);
  render("turretBaseHit", 24, 32, turretBaseModel(true, true), inked);
  for (int d = 0; d < kDirections; ++d) {
    const auto [w, h] = headSize(d);
    render("head" + std::to_string(d), w, h, turretHeadModel(directionDx[d], directionDy[d]), inked);
  }
  {
    // The crater is stamped into the ground: ground colours only, no ink round it.
    ReliefModel m;
    m.underside = 0.0;
    ReliefPart rim;
    rim.shape = Shape::polygon(
        {{-13, -6}, {-8, -13}, {1, -14}, {10, -11}, {13, -3}, {12, 7}, {6, 13}, {-4, 14}, {-11, 10}, {-13.5, 2}});
    rim.material = kSoil;
    rim.height = 3.0;
    rim.round = 3.0;
    const int rimPart = m.add(rim);
    ReliefDecal pit;
    pit.shape = Shape::ellipse(0.5, 0.5, 8.5, 8.0);
    pit.material = kRock;
    pit.toneShift = -0.45;
    pit.parts = {rimPart};
    m.paint(pit);
    ReliefDecal scorch;
    scorch.shape = Shape::ellipse(-1, -1, 4.5, 4.0);
    scorch.material = kSoil;
    scorch.toneShift = -0.6;
    m.paint(scorch);
    render("crater", 28, 29, m, bare);
  }
  // The hazards, in their own colours (tools/art/kit/hazard.h).
  const Material& danger = painter.materials[kDanger];
  auto hazard = [&](const std::string& name, const IndexedImage& image) {
    frames.push_back({name, image, centredBox(image.width, image.height, "box")});
  };
  // The turret's shot: a muzzle flash flaring six rays, then a shell that turns end over end.
  hazard("turretShot0", paintHazardOrb(13, 11, danger, 6, 0.0, 0.5));
  hazard("turretShot1", paintHazardOrb(5, 9, danger, 0, 0.0, 0.0));
  hazard("turretShot2", paintHazardOrb(7, 7, danger, 0, 0.0, 0.0));
  hazard("turretShot3", paintHazardOrb(9, 5, danger, 0, 0.0, 0.0));

  // The gunship: its three hit rectangles follow the wings, the hull and the cockpit.
  render("gunship", 89, 43, gunshipModel(false), inked,
         "box -44 -21 45 22 hit " + box(-44, -19, 45, 1) + " " + box(-27, 0, 30, 21) + " " + box(-19, -9, 19, 7) +
             " offset -44 -21");
  render("gunshipHit", 89, 43, gunshipModel(true), inked,
         "box -44 -21 45 22 hit " + box(-20, -9, 23, 7) + " " + box(-30, 0, 30, 22) + " " + box(-44, -21, 45, 1) +
             " offset -44 -21");
  {
    // Two beams 35 pixels apart, 10 to 27 pixels below the bullet that carries them, each filling
    // its hit rectangle.
    IndexedImage beams;
    beams.width = 53;
    beams.height = 17;
    beams.pixels.assign(53 * 17, 0);
    pasteIndexed(beams, paintHazardBeam(9, 17, danger), 0, 0);
    pasteIndexed(beams, paintHazardBeam(9, 17, danger), 44, 0);
    frames.push_back({"twinBeam", beams,
                      "box -26 10 27 27 hit " + box(-26, 10, -17, 27) + " " + box(18, 10, 27, 27) + " " +
                          box(18, 10, 27, 27) + " offset -26 10"});
  }
  // The side bullets pulse, their core swelling and shrinking.
  for (int k = 0; k < 4; ++k)
    hazard("sideBullet" + std::to_string(k), paintHazardOrb(5, 5, danger, 0, 0.0, k % 2 ? 1.0 : 0.0));

  const int launcherWidths[5] = {22, 23, 25, 27, 29};
  for (int k = 0; k < 5; ++k)
    render("podLauncher" + std::to_string(k), launcherWidths[k], 21, podLauncherModel(k, launcherWidths[k]), inked);
  {
    for (int k = 0; k < 2; ++k) {
      const int trail = k ? 24 : 16, h = trail + 18;
      const ReliefModel model = fallingLauncherModel(trail);
      const ReliefRenderer renderer(model);
      ReliefView view = centredView(5, h, 0.0);
      view.originX = 2.0;
      view.originY = trail;
      frames.push_back({"podFall" + std::to_string(k), quantise(renderer.render(view, light), painter.materials, inked),
                        "box -2 " + std::to_string(-trail) + " 3 18 hit " + box(-2, 0, 3, 18) + " offset -2 " +
                            std::to_string(-trail)});
    }
  }
  for (int k = 0; k < 3; ++k) render("pod" + std::to_string(k), 13 + k, 21, podModel(13 + k), inked);
  for (int k = 0; k < 8; ++k) {
    const auto [w, h] = kSurfacingSizes[static_cast<size_t>(k)];
    render("mineLayer" + std::to_string(k), w, h, mineLayerModel(w, h, false), inked);
  }
  render("mineLayerUp", 61, 30, mineLayerModel(61, 30, false), inked);
  {
    ReliefModel hit = mineLayerModel(61, 30, false);
    for (ReliefPart& p : hit.parts)
      if (p.glow < 0) p.material = kRed;
    render("mineLayerHit", 61, 30, hit, inked);
  }
  render("mineLayerDrop", 61, 32, mineLayerModel(61, 32, true), inked);
  render("mine", 12, 9, mineModel(), inked);

  std::ostringstream animations;
  // The animations the classes run, step by step: dx dy frame shown next.
  animations << "animation sceneryDrift\n";
  for (int k = 0; k < 9; ++k) animations << "step 0 2 gull" << k << " 3 " << (k + 1) % 9 << "\n";
  // Waits 101 frames, rolls out through its dust, then rushes down.
  animations << "animation vehicleRun\nstep 0 0 vehicle0 101 1\n";
  for (int k = 1; k <= 6; ++k) animations << "step 0 0 vehicle" << k << " 3 " << k + 1 << "\n";
  animations << "step 0 10 vehicle7 1 7\n";
  // The base sinks a pixel every second frame, with the half-speed ground.
  animations << "animation turretBase\nstep 0 0 turretBase0 1 1\nstep 0 1 turretBase1 1 0\n"
                "step 0 0 turretBaseHit 1 3\nstep 0 1 turretBaseHit 2 0\n";
  animations << "animation turretShot\nstep 0 0 turretShot0 2 1\nstep 0 0 turretShot1 1 2\nstep 0 0 turretShot2 1 3\n"
                "step 0 0 turretShot3 1 4\nstep 0 0 turretShot2 1 1\n";
  animations << "animation gunshipFlight\nstep 0 0 gunship 201 0\nstep 0 0 gunshipHit 2 0\n"
                "step 0 2 gunship 2 3\nstep 0 2 gunshipHit 2 2\n";
  animations << "animation gunshipTwinBeam\nstep 0 4 twinBeam 1 0\n";
  animations << "animation gunshipSideBullet\n";
  for (int k = 0; k < 4; ++k) animations << "step 0 0 sideBullet" << k << " 5 " << (k + 1) % 4 << "\n";
  // Closed, it would run on into its opening after 301 frames, long after it has left the view:
  // what opens it is the extra step a frame it takes once at its height.
  animations << "animation podLauncherRun\nstep 0 2 podLauncher0 301 1\nstep 0 0 podLauncher1 6 2\n"
                "step 0 0 podLauncher2 6 3\nstep 0 0 podLauncher3 6 4\nstep 0 0 podLauncher4 2 5\n"
                "step 0 5 podFall0 2 6\nstep 0 5 podFall1 2 5\n";
  animations << "animation podLeft\nstep -10 0 pod0 10001 1\nstep -10 0 pod1 1 2\nstep -10 0 pod2 1 0\n";
  animations << "animation podRight\nstep 10 0 pod0 10001 1\nstep 10 0 pod1 1 2\nstep 10 0 pod2 1 0\n";
  // Under water it scrolls with the ground; it surfaces, climbs, rests while it sows its mines,
  // and dives.
  animations << "animation mineLayerRun\nstep 0 1 mineLayer0 101 0\n";
  const int surfacing[8] = {8, 7, 6, 5, 4, 3, 3, 6};
  for (int k = 0; k < 8; ++k) animations << "step 0 1 mineLayer" << k << " " << surfacing[k] << " " << k + 2 << "\n";
  animations << "step 0 0 mineLayerUp 6 10\nstep 0 -1 mineLayerUp 11 11\nstep 0 -2 mineLayerUp 11 12\n"
                "step 0 -1 mineLayerUp 3 13\nstep 0 0 mineLayerUp 51 14\nstep 0 1 mineLayerUp 6 15\n"
                "step 0 2 mineLayerUp 6 16\nstep 0 3 mineLayerUp 1 16\n";
  animations << "animation mineFall\nstep 0 5 mine 1 0\n";
  return painter.writeSet("stage2ground", "sortie2", frames, animations.str());
}
