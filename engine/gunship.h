// The gunship: a heavy flyer that comes down into the view, patrols sideways firing bursts of
// twin beams and side bullets, and goes down again. Shot down, it burns on as a wreck that sinks
// away shedding fire until it blows apart and drops a power-up.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

// The gunship's animations, from the art of the program that links it.
struct GunshipArt {
  const AnimStep* flight;      // step 0 flying, 1 hit (2 frames), 2 and 3 the sinking wreck
  const AnimStep* twinBeam;    // the volley's two beams: 4 pixels down a frame
  const AnimStep* sideBullet;  // the volley's side bullets
};
extern const GunshipArt gunshipArt;

struct Gunship : Target {
  void update() override;
  void hit(int32_t damage) override;

  int32_t sidewaysStep = 0;
  int32_t turnCountdown = 0;
  int32_t bursting = 0;
  int32_t volleyCount = 0;
  int32_t volleyTimer = 0;
  int32_t wrecked = 0;
  int32_t age = 0;

 private:
  Gunship() = default;
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
  bool place(int32_t atX, int32_t atY);
  void patrol();
  void fireVolley();
  void burn();
};
