// The contact sheet of a program: every frame it links, drawn through its compiled store lists
// in the program's palette, with name and size under each, a copy with the box and the three hit
// rectangles outlined, every animation in step order; and a swatch of the palette with the
// plan's ranges labelled. Each program's sheet is a small executable that links the program's
// frame sets and calls this (cmake/ContactSheets.cmake writes it).
#pragma once
#include <string>
#include <vector>

#include "formats/frame.h"
#include "tools/art/kit/palette_plan.h"
#include "tools/art/kit/picture.h"

// The frame's opaque pixels as palette entries, replayed through its compiled stores exactly as
// the game draws it, row after row; 0 where nothing was stored.
std::vector<uint8_t> replayedFrame(const Frame& frame);

// The sheet of the sets in `colours` (a 256-entry palette).
Picture drawContactSheet(const std::string& program, const std::vector<const FrameSet*>& sets,
                         const std::array<Rgb6, 256>& colours);

// The palette with each of the plan's ranges named under it.
Picture drawPaletteSwatch(const std::string& program, const PalettePlan& plan, const std::string& palette,
                          const std::array<Rgb6, 256>& colours);

//   contact-sheet-<program> <palette plan> <palette name> <palette file> <output folder>
// writes <folder>/<program>-frames.png and <folder>/<program>-palette.png.
int contactSheetMain(const char* program, const std::vector<const FrameSet*>& sets, int argc, char** argv);
