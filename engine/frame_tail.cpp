/*
 * Keeps the installed frame-tail pieces and runs them each frame, holding kWindowTail until
 * installFrameTail replaces it.
 */
#include "engine/frame_tail.h"

#include "engine/back_buffer.h"
#include "engine/dirty_grid.h"
#include "engine/hud.h"
#include "engine/object_list.h"

void runObjectList() { objectList.runFrame(); }
void presentWindow() { presentFrame(viewOrigin, cameraX); }
bool noPlayerPresent(int) { return false; }

const FrameTail kWindowTail = {runObjectList, cameraEdge, presentWindow, noPlayerPresent};

namespace {
// A copy, so the caller's tail need not outlive the install.
FrameTail installed = kWindowTail;
}  // namespace

int32_t cameraEdge() { return cameraX; }
int32_t halfWindowEdge() { return cameraX / 2 + 16; }

void installFrameTail(const FrameTail& tail) { installed = tail; }

void runFrameTail() {
  installed.objectPass();
  drawHud(installed.hudEdge(), installed.playerPresent);
  installed.present();
  // Last, after present, so this frame's drawing reaches the screen before it is undone.
  restoreDirty(dirtyGrid);
}
