// The sprite compiler: a catalogue and its indexed images into the constant frames, compiled
// sprites, shadow span lists and animation tables of one frame set, as C++ source.
#pragma once
#include <string>
#include <vector>

#include "formats/frame.h"
#include "tools/art/kit/palette_plan.h"
#include "tools/files/indexed_png.h"
#include "tools/sprites/catalogue.h"

// The opaque pixels of an image (index 0 is transparent) as runs per row, left to right.
void compileStores(const IndexedImage& image, std::vector<SpriteRun>& runs, std::vector<uint8_t>& pixels);

// The image's outline at half size: a half-size cell is shadow when any of its 2 × 2 pixels is
// opaque. Runs row by row, each skip counted from the end of the previous span.
std::vector<ShadowSpan> compileShadow(const IndexedImage& image);

// The frame's numbers against the rules every frame keeps. False, naming the catalogue line.
bool checkFrame(const FrameSpec& frame, std::string& why);
// The image against its frame: the size the catalogue gives.
bool checkImage(const FrameSpec& frame, const IndexedImage& image, std::string& why);
// Every shadow pixel inside the half-box (left / 2 … right / 2, top / 2 … bottom / 2, each
// halved toward zero), which is what the dirty-cell restore cleans after a shadow.
bool checkShadowInsideHalfBox(const FrameSpec& frame, const std::vector<ShadowSpan>& spans, std::string& why);
// Every opaque pixel is an entry the catalogue's use may draw with; false naming the first that
// is not, by frame, column and row.
bool checkColours(const FrameSpec& frame, const IndexedImage& image, const std::string& use,
                  const std::array<bool, 256>& allowed, std::string& why);
// Steps: every frame named exists, every `next` is a step of the same animation, frames shown ≥ 1.
bool checkAnimations(const Catalogue& catalogue, std::string& why);

struct FrameSetSources {
  std::string header;               // frames/<set>.h
  std::string source;               // frames/<set>.cpp
  std::vector<std::string> inputs;  // the catalogue and every image read
};

// Reads the catalogue and its images and writes the set's sources, declared in namespace
// frames::<set>. Same inputs, same bytes. False with the first problem, naming file and line.
// A catalogue that names its colours needs the palette plan.
bool compileFrameSet(const std::string& setName, const std::string& cataloguePath, const PalettePlan* plan,
                     FrameSetSources& out, std::string& why);
