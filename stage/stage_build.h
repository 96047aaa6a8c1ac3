// A program's build: the switches of every layer, composed. Each layer declares and keeps its own
// (engine/profile.h, player/ship_build.h, effects/effects_build.h, enemies/enemy_build.h); a
// program's record names its build, and its start-up installs it before any object exists. A
// build names only what differs from stage 2's: every switch it leaves out has stage 2's value.
#pragma once
#include "effects/effects_build.h"
#include "enemies/enemy_build.h"
#include "engine/profile.h"
#include "player/ship_build.h"

struct StageBuild {
  ObjectSwitches objects = {};
  ShipSwitches ship = {};
  EffectSwitches effects = {};
  EnemySwitches enemies = {};
};

// Every layer's switches; only while no object is listed.
void installStageBuild(const StageBuild& build);

inline constexpr StageBuild kStage2{};

// Stage 5 draws shadows: its flying things keep their shadow flag and the list draws their
// shadows before any sprite; its ship is stage 2's with the tall beam and the lighter burst.
inline constexpr StageBuild kStage5{
    .objects = {.secondPass = SecondPass::shadows, .spriteRows = SpriteRows::cutAtLineEnds},
    .ship = {.laserHeight = LaserHeight::tall, .laserBurst = LaserBurst::reduced},
    .effects = {.build = EffectsBuild::later, .airborneShadows = true},
    .enemies = {.gunship = GunshipBuild::glowingHull,
                .gunner = GunnerBuild::armoured,
                .sixPoint = SixPointBuild::rider,
                .flyersKeepShadows = true},
};

// Stage 6: no shadows and no blink pass, the box-only marking, ground targets from slot 250, the
// camera that moves by two under a window following half of it, the beam that hits every frame.
inline constexpr StageBuild kStage6{
    .objects = {.secondPass = SecondPass::none,
                .highTargetFirstSlot = 250,
                .markShadowBox = false,
                .shadowAtCreation = false,
                .spriteRows = SpriteRows::cutAtLineEnds},
    .ship = {.cameraStep = CameraStep::byTwoHeld,
             .shipWindow = ShipWindow::halfCamera,
             .beamHits = BeamHits::everyFrame,
             .laserHeight = LaserHeight::tall},
    .effects = {.build = EffectsBuild::later},
    .enemies = {.gunship = GunshipBuild::glowingHull},
};

// The title's attract stage: stage 2's objects over the stage-5 list pass that draws shadows, its
// enemies a show that nobody plays against.
inline constexpr StageBuild kTitle{
    .objects = {.secondPass = SecondPass::shadows, .spriteRows = SpriteRows::cutAtLineEnds},
    .enemies = {.turret = TurretBuild::standsStill,
                .enemiesFire = false,
                .aimedShooterHeading = ShooterHeading::random,
                .flyersKeepShadows = true,
                .slidingGunnerTopBound = true},
};
