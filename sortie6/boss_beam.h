// The final boss's beam: a column of 50 segments that grows down from the boss 20 pixels a
// frame, follows it sideways, narrows from 66 to 6 pixels and is taken away once its last
// segment has passed the bottom of the screen. It hurts every ship it touches and is not used
// up by it. One beam exists for the whole program; its head (the glow at the muzzle, which stays
// where it was fired) runs it.
#pragma once
#include <cstdint>

#include "engine/game_object.h"

// The final boss's x, stored at the end of every frame it survives: the beam stands there.
extern int32_t finalBossX;

struct BossBeam {
  static constexpr int32_t kSegments = 50;

  // The head's update runs the whole beam.
  struct Head : GameObject {
    void update() override;
  };

  BossBeam();
  // Not listed once the program's objects are gone.
  ~BossBeam() { retract(); }
  BossBeam(const BossBeam&) = delete;
  BossBeam& operator=(const BossBeam&) = delete;

  // Lists the head (from slot 2) and every segment (from slot 50) and starts the beam at (x, y)
  // at full width. Nothing while a beam is out. A beam that cannot list all of its parts is not
  // fired: what was listed is taken back and it stays inactive, so the next fire can try again.
  void fire(int32_t atX, int32_t atY);
  // One frame of the beam (the head's update).
  void update();
  // The head and the segments out of the object list; `active` keeps its value.
  void retract();

  Head head;
  GameObject segments[kSegments];
  int32_t active = 0;
  int32_t age = 0;
  int32_t width = 0;  // the segments' frame, 0 (6 pixels) … 11 (66 pixels)
};

extern BossBeam bossBeam;
