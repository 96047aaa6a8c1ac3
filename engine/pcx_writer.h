// Saving pictures as PCX files (ZSoft version 5, run-length encoded, 256-colour palette block):
// the three building blocks, which append to an output being put together in memory, and the
// two savers, which put the whole file in place at once or not at all. No key of the game
// calls them: a key the game read could be one a player binds in setup, and the host already
// takes PNG screenshots. File names come from the caller.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The 128-byte header for a picture of `colours` colours: bytes 16-64 and 70-127 are 0.
void writePcxHeader(std::vector<uint8_t>& out, int colours, int width, int height);

// `length` pixels as one line, encoded by itself.
void writePcxLine(std::vector<uint8_t>& out, const uint8_t* pixels, size_t length);

// The marker 12, then the 768 palette bytes unchanged.
void writePcxPalette(std::vector<uint8_t>& out, const uint8_t* rgb);

// Saves width × height pixels (rows one after another) with the shown colours of `palette`
// raised to 8 bits. The file goes in under a temporary name and is renamed into place, so a
// failed save leaves whatever was at `name` before. False, with the reason on stderr, for a
// size the header cannot hold (1 to 65535 each way) or a save that failed.
bool savePcx(const std::string& name, const uint8_t* pixels, int width, int height);

// Saves the 256 × 200 screen at 0xA0000 in columns 32-287 of a 320 × 200 picture; the columns
// either side are colour 0. False, with the reason on stderr, when the save failed.
bool saveScreenshot(const std::string& name);
