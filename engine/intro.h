// The intro: the "READY" banner sweeps in over the first screen while the stage palette fades
// in from dark blue and the map scrolls two lines a frame.
#pragma once
#include <cstdint>

#include "engine/game_object.h"

struct ReadyBanner : GameObject {
  // At its last step the banner leaves the list and deletes itself, and says so in `gone`, so
  // the intro learns its end without touching it again.
  void update() override;

  static int32_t gone;
};

// The whole intro, each frame lasting at least `framePeriod` ticks. Plays "ready.wav" (sound
// `readySound`) on voice 5 when the banner stops in the middle.
void runIntro(int32_t framePeriod, int32_t readySound);
