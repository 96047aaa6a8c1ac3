// Danger that reads: every enemy bullet, shell and beam is drawn the same way, in one ramp of the
// plan kept for hazards alone, so a player knows at a glance what can kill them. The ramp's
// darkest entry rings the hazard (a dark edge that holds over bright ground), its lightest is the
// white-hot core, and the body between fills the frame: a hazard is never smaller or dimmer than
// its frame allows. Drawn crisp, without dither, since most hazards are a few pixels across.
#pragma once
#include "tools/art/kit/shade_image.h"

// A glowing orb filling a w × h frame inside its one-pixel ring. `lobes` bright rays (0 for none)
// turned by `spin` radians make a shell that spins or a flash that flares; `heat` 0 … 1 swells
// the core, for shells that pulse. `danger` is the hazards' ramp, dark to light, of four or more.
IndexedImage paintHazardOrb(int w, int h, const Material& danger, int lobes, double spin, double heat);

// A beam hanging straight down, w wide and h high, its core along the middle; from five pixels
// wide and high it has the dark ring round it too, narrower ones are all light.
IndexedImage paintHazardBeam(int w, int h, const Material& danger);

// Pastes `part` into `into` with its top-left corner at (x, y), leaving what lies under its
// transparent pixels; pixels outside `into` are cut off.
void pasteIndexed(IndexedImage& into, const IndexedImage& part, int x, int y);
