// The frame catalogue: the text from which the sprite compiler builds a frame set.
//
//   # comment
//   frame <name> <image.png> <width> <height> box <l t r b | centred>
//         hit <l t r b [l t r b l t r b] | box> offset <x y> [shadowless]
//   animation <name>
//   step <dx> <dy> <frame> <frames shown> <next>
//   colours <use>
//
// A frame is one line. "box centred" puts the image's middle on the object's position: left =
// −(width / 2), right = left + width, and likewise top and bottom. "hit box" makes all three hit
// rectangles the box; one rectangle given is repeated into rectangles 1 and 2. Steps belong to
// the animation above them; `next` is the index of the step that follows in that animation.
// Images are indexed PNGs (index 0 transparent), named relative to the catalogue. "colours"
// names the palette plan's use (data/palette.plan) whose entries every image must keep to.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct CatalogueRect {
  int32_t left, top, right, bottom;
};

struct FrameSpec {
  std::string name;
  std::string image;
  std::string where;  // "file:line"
  int32_t width = 0, height = 0;
  CatalogueRect box{};
  CatalogueRect hit[3]{};
  int32_t offsetX = 0, offsetY = 0;
  bool shadowless = false;
};

struct StepSpec {
  int32_t dx = 0, dy = 0;
  std::string frame;
  int32_t shown = 0;
  int32_t next = 0;
  std::string where;
};

struct AnimationSpec {
  std::string name;
  std::string where;
  std::vector<StepSpec> steps;
};

struct Catalogue {
  std::vector<FrameSpec> frames;
  std::vector<AnimationSpec> animations;
  std::string colours;  // empty when the catalogue names no use
  std::string coloursWhere;
};

// Reads the catalogue's lines. False, naming the file and line in `why`, for a line that does
// not follow the forms above or a name that is not a C++ identifier or is given twice.
bool parseCatalogue(const std::string& text, const std::string& fileName, Catalogue& catalogue, std::string& why);

bool isIdentifier(const std::string& name);
