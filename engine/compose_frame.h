// The picture of a two-layer playfield: the upper layer over the finished view, sprites and HUD
// included. The ground and every sprite follow half the camera, the upper layer the whole of
// it, so the nearer plane slides twice as far as the ground.
#pragma once
#include <cstdint>

// The 256 × 200 screen from the view at `view` (viewOrigin) and the upper ring line `upperTop`
// (its newest line, 320-byte lines below it): screen pixel x of line y is upper pixel
// camera + x of line y unless that is colour 0, else view row y at playfield column
// 16 + camera/2 + x. Sixteen or thirty-two pixels are merged at a time (the widest moves the
// processor has), never past the end of a screen line, so nothing outside the 51,200 screen
// bytes is written.
void composeFrame(const uint8_t* view, const uint8_t* upperTop, int32_t camera);

// The same merge in moves of one width, for holding each to the same result.
enum class ComposeMoves { narrow, wide };
bool composeMovesAvailable(ComposeMoves moves);
void composeFrameWith(ComposeMoves moves, const uint8_t* view, const uint8_t* upperTop, int32_t camera);

// composeFrame(viewOrigin, tileMap's upper ring top, cameraX): a frame tail's present for a
// two-layer playfield.
void presentLayers();
