// Rules the stage-2 map keeps, checked by its generator and again by the data tests on the
// built archive.
#pragma once
#include <cstdint>
#include <vector>

// The screen columns every camera position shows: playfield x 64 to 255 (the camera's left
// edge runs from 0 to 63), tile columns 4 to 15.
constexpr int kAlwaysSeenFirstColumn = 4;
constexpr int kAlwaysSeenLastColumn = 15;

// Looks at every screen whose top map row is `firstTop` down to 1: rows top + 1 … top + 11 are
// always whole on it, whatever line of the top row is at the screen's edge. Returns the top row
// of the first screen none of whose whole rows shows palette entry `entry` in the always-seen
// columns, or 0 when every screen does.
int screenWithoutEntry(const std::vector<int32_t>& cells, int width, int height, const std::vector<uint8_t>& tiles,
                       int firstTop, uint8_t entry);
