// Writing a frame set the art kit made: each frame as an indexed PNG in the plan's palette, and
// the catalogue spritec compiles, with the set's colours and its animations.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "tools/art/kit/palette_plan.h"
#include "tools/files/indexed_png.h"

struct ArtFrame {
  std::string name;
  IndexedImage image;
  std::string box;  // catalogue text after the size: "box ... hit ... offset ..."
};

// The catalogue text of a centred box for a frame of this size, with the hit rectangles given.
std::string centredBox(int width, int height, const std::string& hit, bool shadowless = false);

// Writes <folder>/<set>.catalogue and the frames' images in <folder>/<set>/. `tool` names the
// maker in the catalogue's first line, `use` the plan's use the colours keep to; `animations` is
// catalogue text appended after the frames.
bool writeFrameSet(const std::string& folder, const std::string& set, const std::string& tool, const std::string& use,
                   const std::vector<ArtFrame>& frames, const std::string& animations,
                   const std::array<Rgb6, 256>& colours, std::string& why);
