// A small pre-renderer for hard-surface models seen from above: a model is a stack of flat
// shapes, each raised to a height with rounded or bevelled edges, and mirrored below into a
// thinner underside. It is rendered looking straight down, rolled about the model's long
// axis (the bank of a turning ship), lit from the upper left, supersampled, and handed to the
// quantiser as a ShadeImage. Units are pixels of the finished frame.
#pragma once
#include <memory>
#include <vector>

#include "tools/art/kit/shade_image.h"
#include "tools/art/kit/shape.h"

enum class EdgeProfile {
  round,    // a quarter circle over `round` pixels from the edge
  chamfer,  // a straight slope over `round` pixels
  flat,     // a sheer wall
};

struct ReliefPart {
  Shape shape;
  int material = 0;
  double base = 0.0;    // height of the part's foot
  double height = 1.0;  // rise above the foot at full depth
  double round = 1.0;   // how far in from the edge the full height is reached
  EdgeProfile profile = EdgeProfile::round;
  double gloss = 0.0;  // strength of the specular highlight
  double glow = -1.0;  // a tone ≥ 0 makes the part shine by itself at that tone, unlit
};

// Paint on the surface: where the shape covers the top of one of the listed parts (any part
// when the list is empty), the material changes (unless −1) and the tone is moved.
struct ReliefDecal {
  Shape shape;
  int material = -1;
  double toneShift = 0.0;
  std::vector<int> parts;
};

struct ReliefModel {
  std::vector<ReliefPart> parts;
  std::vector<ReliefDecal> decals;
  double underside = 0.5;  // depth of the underside as a share of the height above

  // Adds the part, and its mirror image about x = 0 when `mirror` is set. Returns the index of
  // the first part added.
  int add(const ReliefPart& part, bool mirror = false);
  void paint(const ReliefDecal& decal, bool mirror = false);
};

struct ReliefLight {
  double x = -0.55, y = -0.62, z = 0.56;  // towards the light: upper left, above
  double ambient = 0.22;
  double diffuse = 0.85;
  double shininess = 18.0;
  double occlusion = 0.18;  // darkening of surfaces that lie below their near neighbours
  // How far the light follows the roll: 1 lights the rolled surface as it lies, 0 keeps the
  // level ship's light on it. Between the two the banked ship neither blinds nor goes black.
  double rollFollow = 0.8;
  double crease = 0.22;  // darkening of a pixel next to one that stands more than a pixel higher
};

struct ReliefView {
  int width = 0, height = 0;
  // The model's origin sits on the pixel centre (originX, originY); for a centred frame of odd
  // width that is the middle column, for an even width the line between the middle two.
  double originX = 0.0, originY = 0.0;
  double roll = 0.0;  // radians; positive raises the right side (a bank to the left)
  // Heights as the roll sees them: below 1 the model banks as a flatter body than it is lit,
  // so a steep bank does not throw the canopy and the fins far off the centre line.
  double rollHeight = 1.0;
  double scale = 1.0;      // frame pixels per model unit
  int supersample = 4;     // samples per pixel along each axis
  double coverage = 0.45;  // share of a pixel's samples that must hit for the pixel to be drawn
};

// The view's origin for a frame with a centred box: half the width and height.
ReliefView centredView(int width, int height, double roll);

// Renders one view of the model. The model's heights are sampled once, when the renderer is
// made, for every view it renders.
class ReliefRenderer {
 public:
  explicit ReliefRenderer(const ReliefModel& model);
  ~ReliefRenderer();
  ReliefRenderer(const ReliefRenderer&) = delete;
  ReliefRenderer& operator=(const ReliefRenderer&) = delete;
  ShadeImage render(const ReliefView& view, const ReliefLight& light) const;

 private:
  class Heights;
  const ReliefModel& model_;
  std::unique_ptr<Heights> heights_;
};
