#include "engine/frame_tail.h"

#include "engine/back_buffer.h"
#include "engine/dirty_grid.h"
#include "engine/hud.h"
#include "engine/object_list.h"

void runObjectList() { objectList.runFrame(); }
int32_t cameraEdge() { return cameraX; }
void presentWindow() { presentFrame(viewOrigin, cameraX); }
bool noPlayerPresent(int) { return false; }

const FrameTail kWindowTail = {runObjectList, cameraEdge, presentWindow, noPlayerPresent};

namespace {
FrameTail installed = kWindowTail;
}  // namespace

void installFrameTail(const FrameTail& tail) { installed = tail; }

void runFrameTail() {
  installed.objectPass();
  drawHud(installed.hudEdge(), installed.playerPresent);
  installed.present();
  restoreDirty(dirtyGrid);
}
