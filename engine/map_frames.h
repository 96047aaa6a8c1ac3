// The single-layer map's frames as plain functions, for the frame records of the programs that
// scroll it (the intro, the pause and the clear sequence take them as parameters).
#pragma once
#include <cstdint>

// One line, the objects, the HUD and the screen.
void scrollMapFrame();
// `lines` lines in one frame.
void scrollMapFrameBy(int32_t lines);
// Two lines in one frame: the intro's.
void scrollMapTwoLines();
