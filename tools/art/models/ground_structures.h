// The buildings and installations that stand on the ground: houses and barns in the country,
// hangars, helipads, fuel tanks, bunkers, the control tower, radar and runway at the base. Each
// is painted over the plain ground of its footprint, lit from the upper left and throwing its
// shadow down and to the right, and cut into tiles.
#pragma once
#include "tools/art/kit/ground_canvas.h"
#include "tools/art/models/ground_tiles.h"

// Paints the cell's slice of its structure over `tile`. The structure stands on ground of one
// kind, the cell's corners, all over its footprint.
void paintStructureSlice(GroundCanvas& tile, const CellSpec& cell, const GroundRamps& ramps);
