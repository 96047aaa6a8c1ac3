// make_stage6_air: stage 6's flying enemies (the aimed shooter, the burst shooter, the sliding
// gunner and its gun and the glowing gunship, which other programs share, and stage 6's own
// homing flyer, spread shooter and pod craft) and their shots, painted as raised hulls
// (tools/art/stage6/air_crafts.cpp) with the hazards in their own colours, in the shared sprite block.
//
//   make_stage6_air <palette plan> <output folder>
//
// Writes <folder>/stage6air.catalogue and its images in <folder>/stage6air/. Sizes and boxes are
// the enemies' rules; their hit rectangles equal their boxes.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "formats/direction_steps.h"
#include "tools/art/kit/frame_set_file.h"
#include "tools/art/kit/hazard.h"
#include "tools/art/kit/painter.h"
#include "tools/art/stage6/air_crafts.h"

namespace {

using namespace stage6_air;
constexpr double kPi = 3.14159265358979;

// One animation's steps: dx dy frame shown next, the last step repeating.
struct Steps {
  std::ostringstream text;
  int count = 0;
  Steps& step(int dx, int dy, const std::string& frame, int shown) {
    text << "step " << dx << " " << dy << " " << frame << " " << shown << " " << count + 1 << "\n";
    ++count;
    return *this;
  }
  // The steps so far, the last one pointing at itself (or at `loopTo`).
  std::string done(const std::string& name, int loopTo = -1) const {
    std::string s = text.str();
    const size_t end = s.rfind(' ', s.size() - 2);
    s = s.substr(0, end + 1) + std::to_string(loopTo < 0 ? count - 1 : loopTo) + "\n";
    return "animation " + name + "\n" + s;
  }
};

std::string box(int l, int t, int r, int b) {
  const std::string rect =
      std::to_string(l) + " " + std::to_string(t) + " " + std::to_string(r) + " " + std::to_string(b);
  return "box " + rect + " hit box offset " + std::to_string(l) + " " + std::to_string(t);
}

}  // namespace

int main(int argc, char** argv) {
  Painter painter;
  if (const int status = startPainter("make_stage6_air", argc, argv, kRamps, painter)) return status;
  std::vector<ArtFrame> frames;
  auto add = [&](const std::string& name, int w, int h, const std::vector<Part>& parts, std::string geometry = {}) {
    frames.push_back({name, quantise(paint(w, h, parts), painter.materials, kInked),
                      geometry.empty() ? centredBox(w, h, "box") : geometry});
  };
  const ::Material& danger = painter.materials[kDanger];
  auto hazard = [&](const std::string& name, const IndexedImage& image, std::string geometry = {}) {
    frames.push_back({name, image, geometry.empty() ? centredBox(image.width, image.height, "box") : geometry});
  };

  // The aimed shooter loops over: eight looks from diving (32 high) through lying on its back
  // at the top of the loop (31 wide) to climbing.
  for (int k = 0; k < 8; ++k) {
    const double a = k * kPi / 7.0;
    const int w = 26 + static_cast<int>(std::lround(5.0 * std::sin(a)));
    const int h = 25 + static_cast<int>(std::lround(7.0 * std::fabs(std::cos(a))));
    add("aimed" + std::to_string(k), w, h, aimedShooter(w, h, std::cos(a)));
  }
  for (int k = 0; k < 4; ++k)
    hazard("aimedBullet" + std::to_string(k), paintHazardOrb(5, 5, danger, 0, 0.0, k == 2 ? 1.0 : k % 2 ? 0.5 : 0.0));

  // The burst shooter rolls over as it turns: nose down, three stages of the roll, nose up.
  const int burstHeights[4] = {34, 28, 21, 13};
  for (int k = 0; k < 4; ++k) {
    add("burstDown" + std::to_string(burstHeights[k]), 34, burstHeights[k], burstShooter(burstHeights[k], false));
    if (k < 3)
      add("burstUp" + std::to_string(burstHeights[k]), 34, burstHeights[k], burstShooter(burstHeights[k], true));
  }
  hazard("burstFlash", paintHazardOrb(21, 9, danger, 4, 0.0, 1.0));
  hazard("burstBolt", paintHazardOrb(14, 5, danger, 0, 0.0, 0.5));

  add("slider", 28, 34, slidingGunner(28, 34, 0.0));
  add("sliderHit", 29, 34, slidingGunner(29, 34, 0.3));
  // The gun hangs 2 to 11 pixels below the craft's centre.
  for (int k = 0; k < 5; ++k) add("gun" + std::to_string(k), 27, 9, timedGun(27, k / 4.0, false), box(-13, 2, 14, 11));
  add("gunFire", 28, 9, timedGun(28, 1.0, true), box(-14, 2, 14, 11));
  for (int k = 0; k < 2; ++k)
    hazard("gunShot" + std::to_string(k), paintHazardOrb(19, 15, danger, 6, k * kPi / 6.0, 0.6));

  add("gunship", 90, 63, gunship(0.0));
  add("gunshipHit", 90, 63, gunship(0.3));
  // The glow lies 6 to 36 pixels above the hull's centre.
  add("gunshipGlow", 73, 30, gunshipGlow(), box(-36, -36, 37, -6));
  hazard("volleyFlash", paintHazardOrb(15, 11, danger, 4, kPi / 4.0, 1.0));
  hazard("volleyShot", paintHazardOrb(6, 8, danger, 0, 0.0, 0.6));

  // Stage 6's own flyers. The homing flyer has a look for each of the 24 directions, 22 to 28
  // pixels: its long side along the way it points.
  for (int d = 0; d < kDirections; ++d) {
    const double a = std::atan2(directionDx[d], -directionDy[d]);
    const int w = 22 + static_cast<int>(std::lround(6.0 * std::fabs(std::sin(a))));
    const int h = 22 + static_cast<int>(std::lround(6.0 * std::fabs(std::cos(a))));
    add("homing" + std::to_string(d), w, h, homingFlyer(directionDx[d], directionDy[d]));
  }
  hazard("homingFlash", paintHazardOrb(12, 11, danger, 6, 0.0, 1.0));
  hazard("homingBall", paintHazardOrb(7, 7, danger, 0, 0.0, 0.6));
  const int spreadWidths[8] = {26, 32, 36, 42, 48, 48, 42, 36};
  for (int k = 0; k < 8; ++k) {
    add("spread" + std::to_string(k), spreadWidths[k], 29, spreadShooter(spreadWidths[k], 0.0));
    add("spreadHit" + std::to_string(k), spreadWidths[k], 29, spreadShooter(spreadWidths[k], 0.3));
  }
  // The spread's shots shrink along the trail: a flaring ball, a smaller one, a speck.
  hazard("spreadFlare", paintHazardOrb(12, 11, danger, 4, kPi / 4.0, 1.0));
  hazard("spreadBallA", paintHazardOrb(7, 7, danger, 0, 0.0, 0.6));
  hazard("spreadBallB", paintHazardOrb(5, 5, danger, 0, 0.0, 0.6));
  hazard("spreadBallC", paintHazardOrb(3, 3, danger, 0, 0.0, 1.0));
  add("podCraft", 56, 30, podCraft(0.0));
  add("podCraftHit", 56, 30, podCraft(0.3));
  // The pods hang either side of the body: 12 to 44 pixels out, 15 above to 3 below its centre.
  add("podLeft", 32, 18, podCraftPod(-1, 0.0), box(-44, -15, -12, 3));
  add("podLeftHit", 32, 18, podCraftPod(-1, 0.3), box(-44, -15, -12, 3));
  add("podRight", 32, 18, podCraftPod(1, 0.0), box(12, -15, 44, 3));
  add("podRightHit", 32, 18, podCraftPod(1, 0.3), box(12, -15, 44, 3));
  hazard("podFlash", paintHazardOrb(12, 11, danger, 4, 0.0, 1.0));
  hazard("podBoltLong", paintHazardBeam(5, 20, danger));
  hazard("podBoltShort", paintHazardBeam(5, 19, danger));
  hazard("bodyBolt", paintHazardBeam(5, 23, danger));

  std::string animations;
  // The swoop: down fast, slowing through the turn, and away up; the look follows the pitch.
  const int swoopDy[16] = {8, 7, 6, 6, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -6};
  const int swoopShown[16] = {4, 4, 7, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
  const int swoopLook[16] = {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7};
  for (const int dx : {1, -1}) {
    Steps swoop;
    for (int k = 0; k < 16; ++k) swoop.step(dx, swoopDy[k], "aimed" + std::to_string(swoopLook[k]), swoopShown[k]);
    animations += swoop.done(dx > 0 ? "aimedSwoopRight" : "aimedSwoopLeft");
  }
  {
    Steps bullet;
    for (int k = 0; k < 4; ++k) bullet.step(0, 0, "aimedBullet" + std::to_string(k), 3);
    animations += bullet.done("aimedBullet", 0);
  }
  {
    const int dy[11] = {7, 6, 3, 2, 1, 0, -1, -2, -3, -5, -8};
    const int shown[11] = {8, 7, 6, 2, 3, 4, 3, 2, 6, 7, 8};
    const char* look[11] = {"burstDown34", "burstDown34", "burstDown28", "burstDown21", "burstDown21", "burstDown13",
                            "burstUp21",   "burstUp21",   "burstUp28",   "burstUp34",   "burstUp34"};
    Steps dive;
    for (int k = 0; k < 11; ++k) dive.step(0, dy[k], look[k], shown[k]);
    animations += dive.done("burstDiveAndTurn");
  }
  {
    const int dy[12] = {-8, -6, -5, -3, -2, -1, 0, 1, 2, 3, 4, 5};
    const int shown[12] = {9, 8, 7, 6, 2, 3, 4, 3, 2, 6, 7, 8};
    const char* look[12] = {"burstUp34",   "burstUp34",   "burstUp34",   "burstUp28",   "burstUp21",   "burstUp21",
                            "burstDown13", "burstDown21", "burstDown21", "burstDown28", "burstDown34", "burstDown34"};
    Steps rise;
    for (int k = 0; k < 12; ++k) rise.step(0, dy[k], look[k], shown[k]);
    animations += rise.done("burstRiseAndTurn");
  }
  animations += Steps().step(0, 0, "burstFlash", 2).step(0, 6, "burstBolt", 1).done("burstShooterShot");
  {
    const int dy[10] = {4, 3, 1, 0, -1, 0, 1, 2, 3, 4};
    const int shown[10] = {6, 16, 16, 16, 16, 16, 16, 21, 11, 101};
    Steps body;
    for (int k = 0; k < 10; ++k) body.step(0, dy[k], "slider", shown[k]);
    animations += body.done("sliderBody");
  }
  {
    // Opens over 15 frames, fires for 21, closes over 12, then stays shut.
    Steps gun;
    for (int k = 0; k < 5; ++k) gun.step(0, 0, "gun" + std::to_string(k), 3);
    gun.step(0, 0, "gunFire", 21);
    for (int k = 4; k >= 1; --k) gun.step(0, 0, "gun" + std::to_string(k), 3);
    gun.step(0, 0, "gun0", 1);
    animations += gun.done("timedGun");
  }
  animations += Steps().step(0, 8, "gunShot0", 1).step(0, 8, "gunShot1", 1).done("gunShot", 0);
  animations += Steps().step(0, 0, "gunship", 1001).step(0, 0, "gunshipHit", 2).done("gunshipHull", 0);
  animations += Steps().step(0, 0, "volleyFlash", 2).step(0, 5, "volleyShot", 1).done("gunshipVolley");
  animations += Steps().step(0, 0, "homingFlash", 3).step(0, 0, "homingBall", 1).done("homingShot");
  {
    // Slowing as it opens its wings, then climbing away at 2 a frame; the hit looks step alike.
    const int dy[8] = {5, 4, 3, 2, 1, 0, -1, -2};
    const int shown[8] = {16, 6, 6, 6, 6, 6, 6, 6};
    Steps flight, flash;
    for (int k = 0; k < 8; ++k) {
      flight.step(0, dy[k], "spread" + std::to_string(k), shown[k]);
      flash.step(0, dy[k], "spreadHit" + std::to_string(k), shown[k]);
    }
    animations += flight.done("spreadFlight") + flash.done("spreadFlash");
  }
  animations += Steps().step(0, 0, "spreadFlare", 2).step(0, 0, "spreadBallA", 1).done("spreadShotA");
  animations += Steps().step(0, 0, "spreadBallB", 1).done("spreadShotB");
  animations += Steps().step(0, 0, "spreadBallC", 1).done("spreadShotC");
  {
    // Down, across, a little up, back across, down, across again, and away up the screen.
    const int moves[7][3] = {{0, 2, 51}, {2, 0, 51}, {0, -2, 6}, {-2, 0, 56}, {0, 2, 9}, {2, 0, 51}, {0, -2, 1}};
    Steps flight;
    for (const auto& m : moves) flight.step(m[0], m[1], "podCraft", m[2]);
    animations += flight.done("podCraftFlight");
  }
  animations +=
      Steps().step(0, 6, "podFlash", 2).step(0, 6, "podBoltLong", 2).step(0, 6, "podBoltShort", 2).done("podShot", 1);
  animations += Steps().step(0, 6, "podFlash", 2).step(0, 6, "bodyBolt", 1).done("bodyShot");
  return painter.writeSet("stage6air", "shared", frames, animations);
}
