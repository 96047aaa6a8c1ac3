// The shared enemies' build: the switches by which each class plays a program's version. Beside
// the program's look for them (enemies/enemy_art.h), installed by the program before any enemy
// exists (stage/stage_build.h); every switch has stage 2's value unless a program names it.
#pragma once
#include <cstdint>

// What the gunship is built as.
enum class GunshipBuild {
  // Shadowed, three-shot volleys of beams and side bullets; shot down it sinks away burning,
  // shedding debris, sparks and sound every frame.
  sinkingWreck,
  // Shadowless, a glow over its hull while it patrols, two-shot resting volleys; shot down it
  // stays where it died, a silent wreck with only a flicker of fire, until it blows apart.
  glowingHull,
};

// What the gunner is built as.
enum class GunnerBuild {
  // 50 hit points and no shadow; shot down it bursts into chunks and rising sparks and leaves a
  // medal.
  medalCarrier,
  // 100 hit points and a shadow on the ground; shot down it leaves chunks and a blast only.
  armoured,
};

// What the six-point turret is built as.
enum class SixPointBuild {
  // It stands on the ground, moving with the map, and aims each shot at a ship; it leaves
  // only below the area.
  groundFixed,
  // It rides down a pixel a frame by its own table, also while the map stands still, drops its
  // shots straight down and leaves by the area's usual bounds.
  rider,
};

// How the shared ground turret behaves.
enum class TurretBuild {
  // Its head turns toward its player and fires; a hard hit takes the head first and the base
  // only with the next; it keeps to the enemies' area.
  aimsAndFires,
  // A show piece for the title: the head stands still, facing down, and never fires, listed with
  // the ground targets; hits are ignored in the first step of its look's table; a hit that takes
  // the head goes on to destroy the base; it leaves past x −50 … 370, y −50 … 220, and dies in
  // five sparks.
  standsStill,
};

// How an aimed shooter picks its swoop.
enum class ShooterHeading {
  // Toward the far side of the view from where it comes in, and at the player it aims at.
  bySide,
  // Either way at random, with no player to aim at: the title's show.
  random,
};

// The enemies that several programs share.
struct EnemySwitches {
  GunshipBuild gunship = GunshipBuild::sinkingWreck;
  GunnerBuild gunner = GunnerBuild::medalCarrier;
  SixPointBuild sixPoint = SixPointBuild::groundFixed;
  TurretBuild turret = TurretBuild::aimsAndFires;
  // Off in the title's show, where nobody plays: aimed shooters, timed guns and gunships fire
  // nothing, and the gunship does not even draw its chance of a burst.
  bool enemiesFire = true;
  ShooterHeading aimedShooterHeading = ShooterHeading::bySide;
  // Whether the shared flyers (the aimed and burst shooters, the sliding gunner, the glowing
  // gunship's hull; never the glow) keep the shadow they are made with, for a shadow pass to draw
  // (the title's and stage 5's); stage 6's clear it.
  bool flyersKeepShadows = false;
  // Whether the sliding gunner also leaves above y −50; without it, it only leaves by the sides
  // and the bottom, coming in from above as it does.
  bool slidingGunnerTopBound = false;
};

void installEnemySwitches(const EnemySwitches& switches);
const EnemySwitches& enemySwitches();
