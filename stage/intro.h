// The intro: the "READY" banner sweeps in over the first screen while the stage palette fades
// in and the map scrolls by the program's intro frame.
#pragma once
#include <cstdint>

#include "engine/game_object.h"

struct ReadyBanner : GameObject {
  // At its last step the banner leaves the list and deletes itself, and says so in `gone`, so
  // the intro learns its end without touching it again.
  void update() override;

  static int32_t gone;
};

// The whole intro, each frame a fade step and the program's `scroll` (stage 2's scrolls two
// lines), lasting at least `framePeriod` ticks. Plays "ready.wav" (sound `readySound`) on
// voice 5 when the banner stops in the middle.
void runIntro(int32_t framePeriod, int32_t readySound, void (*scroll)());
