// The gunship: a heavy flyer that comes down into the view, patrols sideways firing bursts of
// volleys, and goes down again. Shot down, it burns on as a wreck until it blows apart and drops
// a power-up. Its build (the profile's GunshipBuild) decides its volley and its wreck: twin
// beams and side bullets and a wreck that sinks away shedding fire, or resting shots under a
// hull that glows while it patrols and a wreck that stays where it died.
#pragma once
#include <cstdint>

#include "enemies/enemy_art.h"
#include "engine/spawn.h"
#include "engine/target.h"

// The glow over the glowing hull: shown every other frame, listed only while the hull patrols.
struct GunshipGlow : GameObject {};

struct Gunship : Target {
  void update() override;
  void hit(int32_t damage) override;

  GunshipGlow glow;

  int32_t sidewaysStep = 0;
  int32_t turnCountdown = 0;
  int32_t bursting = 0;
  int32_t volleyCount = 0;
  int32_t volleyTimer = 0;
  int32_t wrecked = 0;
  int32_t age = 0;
  int32_t glowListed = 0;

  PELK_SPAWNED_BY_FACTORY(Gunship, int32_t atX, int32_t atY)
  void patrol();
  void fireVolley();
  void burn();
  void showGlow(bool patrolling);
  // Out of the list and deleted, the glow first (the wreck has already left the table).
  void blowApart();
};
