// What every painter program shares: it runs as `<program> <palette plan> <output folder>`,
// paints with the plan, the stage palette built from it and one material for each ramp it names,
// and ends by writing what it painted into the output folder.
#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

#include "tools/art/kit/frame_set_file.h"
#include "tools/art/kit/palette_plan.h"
#include "tools/art/kit/shade_image.h"

struct Painter {
  std::string program;  // names the painter in its messages and in its catalogues' first line
  std::string folder;   // the output folder
  PalettePlan plan;
  std::array<Rgb6, 256> colours{};  // the stage palette
  std::vector<Material> materials;  // one for each ramp named to startPainter, in that order
  std::vector<std::string> inputs;  // the arguments after the output folder, where the painter takes any

  // Prints "<program>: <why>" on stderr; returns a failed painter's exit status, 1.
  int fail(const std::string& why) const;
  // Writes the frame set into the output folder in the stage palette (writeFrameSet); 0, or
  // fail() with the reason.
  int writeSet(const std::string& set, const std::string& use, const std::vector<ArtFrame>& frames,
               const std::string& animations) const;
};

// Reads the painter's arguments and loads what it paints with (loadStageMaterials). 0 when it
// can paint; otherwise the exit status, after printing the usage (2) or the reason (1). A painter
// that names `moreInputs` (as its usage shows them) takes any number of arguments after the
// output folder, into `inputs`; others take none.
int startPainter(const std::string& program, int argc, char** argv, std::span<const char* const> ramps,
                 Painter& painter, const char* moreInputs = nullptr);
