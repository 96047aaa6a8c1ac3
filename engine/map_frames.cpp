/*
 * Plain wrappers that forward each frame to the shared tileMap.
 */
#include "engine/map_frames.h"

#include "engine/tile_map.h"

void scrollMapFrame() { tileMap.scrollFrame(); }
void scrollMapFrameBy(int32_t lines) { tileMap.scrollFrameBy(lines); }
void scrollMapTwoLines() { tileMap.scrollFrameBy(2); }
