// The fireball painter the explosions and the bomb share: a billowing body that swells and
// breaks up, a heat that runs from a white-yellow core through orange and red to dark smoke at
// the edge as it cools, and smoke lit from the upper left like everything else in the game.
#pragma once
#include <cstdint>

#include "tools/art/kit/shade_image.h"

// The two materials a blast is painted in, as indexes into the caller's material list.
enum BlastMaterial { kFire, kSmoke };

// One frame of a blast, in the terms the painter works in.
struct Blast {
  int width = 0, height = 0;
  double heat = 1.0;     // 1.2: white-hot; 0.5: red; below 0.3 mostly smoke
  double breakup = 0.0;  // 0: a solid ball; 1: scattered wisps
  double ring = 0.0;     // strength of a bright shock ring at the rim
  double fill = 0.92;    // share of the frame's half-size the body reaches
  double time = 0.0;     // moves the noise, so neighbouring frames billow on
  uint32_t seed = 1;
};

ShadeImage paintBlast(const Blast& b);
