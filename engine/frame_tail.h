// The end of every frame, after the map has scrolled: the objects run and draw, the HUD draws
// from the screen window's left edge, the finished view goes to the screen, and the dirty cells
// become clean ground again. Every frame function of every program ends this way; the programs
// differ only in the pieces they install.
#pragma once
#include <cstdint>

struct FrameTail {
  // The pass over the object list: update, the second pass the engine profile names, draw.
  void (*objectPass)();
  // Where the screen window starts in the playfield: the HUD is placed from there.
  int32_t (*hudEdge)();
  // The finished view to the screen.
  void (*present)();
  // Whether player 1 (0) or player 2 (1) is in the game: the HUD shows that player's score and
  // icons, or else the marquee. The engine knows no ships: the programs that fly them say.
  bool (*playerPresent)(int player);
};

// The pieces of kWindowTail, for tails that change only some of them.
void runObjectList();
// The HUD's edges. cameraEdge: cameraX, where presentFrame's window starts. halfWindowEdge:
// cameraX / 2 + 16, where a window that follows half the camera starts (16 … 47 for cameraX
// 0 … 63), for a playfield whose ground and sprites are seen that way.
int32_t cameraEdge();
int32_t halfWindowEdge();
void presentWindow();
bool noPlayerPresent(int player);

// The object list's own pass, the HUD from cameraX with no player in the game (a program
// without ships), presentFrame(viewOrigin, cameraX).
extern const FrameTail kWindowTail;

// main installs its tail before the first frame; kWindowTail until then.
void installFrameTail(const FrameTail& tail);

// The object pass, the HUD, the present and restoreDirty, in that order.
void runFrameTail();
