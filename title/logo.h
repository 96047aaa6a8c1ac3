// The rotating dot logo over the attract stage: the points of "pelk.dot", each a dot that turns
// them by two angles, projects them with a perspective division and takes a larger or smaller
// bead by the distance; one invisible spinner moves the angles and the distance on once a frame,
// ahead of every dot. All of it runs in the object list's update pass: the menus know nothing of
// it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "formats/logo_points.h"

// The logo's turn and distance: angle A (about the x axis) 0 … 358 in steps of 2, angle B (about
// the z axis) in steps of 3, wrapping at 360; the distance swings 100 … 1000 by 4 a frame.
struct LogoState {
  int32_t angleA = 0;
  int32_t angleB = 30;
  int32_t zoom = 256;
  int32_t zoomingOut = 1;
  int32_t centreX = 160;  // the middle of the view, cameraX being 32
  int32_t centreY = 100;
};
extern LogoState logo;

// Where a model point shows at these angles and this distance: rotated (each product divided by
// 127 on its own, toward zero), projected through d = depth − distance, held to 0-320 × 0-200.
// A point exactly at the distance shows at (0, 0).
struct LogoPosition {
  int32_t x, y;
  bool operator==(const LogoPosition&) const = default;
};
LogoPosition projectLogoPoint(const LogoPoint& point, const LogoState& state);

// The bead and the first list slot a dot takes at a distance: the farther the smaller, and the
// smaller beads in higher slots, under the larger.
struct LogoLayer {
  const Frame* frame;
  int32_t firstSlot;
};
LogoLayer logoLayer(int32_t zoom);

// The spinner: a 1 × 1 invisible object that moves the logo on, listed before every dot.
struct LogoSpinner : GameObject {
  LogoSpinner();
  void update() override;
};
// The one spinner, made on first use and never deleted.
LogoSpinner& logoSpinner();

struct LogoDot : GameObject {
  explicit LogoDot(const LogoPoint& model);
  void update() override;

  LogoPoint point;
};

// Reads "pelk.dot" from the archive and keeps its points for loadLogoDots. False, with the
// message in `why`, when the entry is missing or shorter than its count; a negative count gives
// no dots, with a warning on stderr.
bool readLogoModel(std::string& why);
// The points readLogoModel kept (a test may set them).
extern std::vector<LogoPoint> logoModel;
