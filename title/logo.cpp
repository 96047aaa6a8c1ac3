#include "title/logo.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "engine/archive.h"
#include "engine/object_list.h"
#include "engine/sine_table.h"
#include "frames/logo.h"
#include "pc/file_messages.h"
#include "title/title.h"

namespace {

constexpr int32_t kUnit = 127;   // the sine table's amplitude
constexpr int32_t kFocal = 256;  // the projection's scale
constexpr int32_t kZoomStep = 4;
constexpr int32_t kNearest = 100, kFarthest = 1000;
constexpr int32_t kAngleAStep = 2, kAngleBStep = 3;
constexpr int32_t kScreenWidth = 320, kScreenHeight = 200;
// A new dot waits below the view until its first update places it.
constexpr int32_t kBelowViewY = 230;
// New dots are listed with the smallest beads until their first update.
constexpr int32_t kNewDotSlot = 107;

struct LayerBand {
  int32_t above;  // the distance the band starts past
  LogoLayer layer;
};
const LayerBand kLayerBands[] = {
    {900, {&frames::logo::dot5, 107}},  {750, {&frames::logo::dot7, 106}},  {600, {&frames::logo::dot9, 105}},
    {450, {&frames::logo::dot11, 104}}, {300, {&frames::logo::dot13, 101}},
};
constexpr LogoLayer kNearLayer{&frames::logo::dot15, 100};

}  // namespace

LogoState logo;
std::vector<LogoPoint> logoModel;

LogoPosition projectLogoPoint(const LogoPoint& point, const LogoState& state) {
  const int32_t sa = sinLookup(state.angleA), ca = cosLookup(state.angleA);
  const int32_t sb = sinLookup(state.angleB), cb = cosLookup(state.angleB);
  const int32_t x = point.x, y = point.y, z = point.z;
  // About the x axis, then about the z axis; the depth is y afterwards.
  const int32_t y1 = y * ca / kUnit - z * sa / kUnit;
  const int32_t z1 = y * sa / kUnit + z * ca / kUnit;
  const int32_t x2 = x * cb / kUnit - y1 * sb / kUnit;
  const int32_t y2 = -x * sb / kUnit + y1 * cb / kUnit;
  const int32_t d = y2 - state.zoom;
  if (d == 0) return {0, 0};
  const int32_t screenX = state.centreX + x2 * kFocal / d;
  const int32_t screenY = state.centreY + z1 * kFocal / d;
  return {std::clamp(screenX, 0, kScreenWidth), std::clamp(screenY, 0, kScreenHeight)};
}

LogoLayer logoLayer(int32_t zoom) {
  for (const LayerBand& band : kLayerBands)
    if (zoom > band.above) return band.layer;
  return kNearLayer;
}

LogoSpinner::LogoSpinner() {
  setAnimated(0);
  setFrame(&frames::logo::spinner);
  setVisible(0);
}

void LogoSpinner::update() {
  if (logo.zoomingOut == 1) {
    logo.zoom += kZoomStep;
    if (logo.zoom >= kFarthest) logo.zoomingOut = 0;
  } else {
    logo.zoom -= kZoomStep;
    if (logo.zoom <= kNearest) logo.zoomingOut = 1;
  }
  logo.angleA += kAngleAStep;
  if (logo.angleA == 360) logo.angleA = 0;
  logo.angleB += kAngleBStep;
  if (logo.angleB >= 360) logo.angleB = 0;
}

LogoSpinner& logoSpinner() {
  static LogoSpinner spinner;
  return spinner;
}

LogoDot::LogoDot(const LogoPoint& model) : point(model) {
  setAnimated(0);
  setFrame(kNearLayer.frame);
  setShadow(0);
  setPosition(0, kBelowViewY);
}

void LogoDot::update() {
  // Out of the list and back in from the layer of its bead, so nearer dots lie over farther ones.
  const LogoLayer layer = logoLayer(logo.zoom);
  objectList.remove(this);
  setFrame(layer.frame);
  objectList.addFrom(layer.firstSlot, this);
  const LogoPosition at = projectLogoPoint(point, logo);
  setPosition(at.x, at.y);
}

bool readLogoModel(std::string& why) {
  std::vector<uint8_t> bytes;
  if (!readWholeArchiveEntry("pelk.dot", bytes)) {
    why = "the archive has no logo (pelk.dot)";
    return false;
  }
  std::string warning;
  if (!decodeLogoPoints(bytes, logoModel, warning)) {
    why = "the logo (pelk.dot) is too short for its point count";
    return false;
  }
  if (!warning.empty()) pc::sayProblem("the logo (pelk.dot) " + warning);
  return true;
}

void loadLogoDots() {
  // The spinner takes the first slot, so it moves the logo on before any dot runs.
  objectList.add(&logoSpinner());
  for (const LogoPoint& p : logoModel) {
    auto* dot = new (std::nothrow) LogoDot(p);
    if (!dot) continue;
    // A dot that finds no slot would never be run nor freed.
    if (objectList.addFrom(kNewDotSlot, dot) == 0) delete dot;
  }
}
