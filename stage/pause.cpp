/*
 * The sign is a local object listed only for the pause. It is removed from the list before the
 * function returns and the object ends.
 */
#include "stage/pause.h"

#include "engine/back_buffer.h"
#include "engine/keyboard.h"
#include "engine/object_list.h"
#include "engine/sound_bank.h"
#include "pc/machine.h"
#include "pc/scan_codes.h"
#include "stage/stage_signs.h"

void pauseGame(int pauseSound, void (*frame)(), const std::function<void()>& whileWaiting) {
  GameObject sign;
  sign.setAnimated(0);
  if (stageSigns.pauseSign != nullptr) sign.setFrame(stageSigns.pauseSign);
  sign.drawAt(cameraX + 128, 80);
  objectList.add(&sign);
  soundBank.playOn(pauseSound, 4);
  soundBank.playOn(pauseSound, 5);
  frame();
  while (takeKeyPress(scan::kP) == 0) {
    if (whileWaiting) whileWaiting();
    idle();
  }
  objectList.remove(&sign);
}
