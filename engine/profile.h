// The engine profile: the behaviour switches by which one engine plays the builds of several
// programs. Each program's main installs its profile before any object exists; nothing changes it
// afterwards.
#pragma once
#include <cstdint>

// What the object list does between its update pass and its draw pass.
enum class SecondPass {
  blink,    // blinking objects with their shadow flag set step their blink phase
  shadows,  // every object with its shadow flag set steps its blink and draws its shadow, rising
  none,     // nothing: every object that blinks steps its phase while drawing
};

// How a sprite's runs are placed in the back buffer's 400-byte view lines.
enum class SpriteRows {
  // By the image's byte address: a run past either end of its line goes on in the line beside
  // it. Stage 2's sliding banners reach past the margins this way and its picture shows it.
  byAddress,
  // Each run on its own line, placed by x and y, cut at the ends of that line.
  cutAtLineEnds,
};

// How a ship's sideways control moves the camera.
enum class CameraStep {
  byOne,      // one pixel a frame while the camera is inside 0-63
  byTwoHeld,  // two pixels a frame, then held to 0-63
};

// The window a ship's x is held to after its move.
enum class ShipWindow {
  camera,      // cameraX + 16 … cameraX + 240
  halfCamera,  // cameraX / 2 + 32 … cameraX / 2 + 256, for a playfield seen through half the camera
};

// How the segments of a laser beam hit.
enum class BeamHits {
  oncePerSegment,  // each visible segment once, for width × 10 + 20, and then it is hidden
  everyFrame,      // every touching segment in every frame, for width + 2; effects on odd segments
};

// The laser segments' height.
enum class LaserHeight {
  even,  // 20 pixels: the segments meet end to end
  tall,  // 22, 24 or 26 pixels by width: neighbouring segments overlap
};

// What a homing laser leaves on each frame of its burst after a hit.
enum class LaserBurst {
  full,     // an ExplosionF moving with the laser, a WobbleSpark and a Particle
  reduced,  // an ExplosionE moving with the laser and a WobbleSpark, no Particle
};

// Which build of the effects, items, medals and explosions runs. The later one (debris that
// lands in a ground burst, straight sparks, walking medals, pickup sounds on voice 7 ...) is an
// addition to the same classes, chosen here.
enum class EffectsBuild {
  first,  // stage 2 and the title
  later,  // stages 5 and 6
};

// What the object list and the target table do.
struct ObjectSwitches {
  SecondPass secondPass = SecondPass::blink;
  // The first object-list slot searched when a ground target is registered (TargetTable::addHigh).
  int32_t highTargetFirstSlot = 300;
  // Whether markDirty also marks the shadow box of an object whose shadow flag is set (the
  // later build marks the image box only).
  bool markShadowBox = true;
  // The shadow flag every object is made with. Off where the object list has no blink pass:
  // there every blinking object, the ship included, steps its blink while drawing.
  bool shadowAtCreation = true;
  SpriteRows spriteRows = SpriteRows::byAddress;
};

// The ship and its weapons.
struct ShipSwitches {
  CameraStep cameraStep = CameraStep::byOne;
  ShipWindow shipWindow = ShipWindow::camera;
  BeamHits beamHits = BeamHits::oncePerSegment;
  LaserHeight laserHeight = LaserHeight::even;
  LaserBurst laserBurst = LaserBurst::full;
};

// The explosions, items and medals.
struct EffectSwitches {
  EffectsBuild build = EffectsBuild::first;
  // Whether explosions A-D, items and medals, which fly above the ground, keep the shadow flag
  // they were made with; off, they clear it as they are made.
  bool airborneShadows = false;
};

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

// Every switch has stage 2's value unless a profile names it, so a new switch changes no
// program that does not ask for it.
struct EngineProfile {
  ObjectSwitches objects;
  ShipSwitches ship;
  EffectSwitches effects;
  EnemySwitches enemies;
};

inline constexpr EngineProfile kStage2{
    .objects = {.secondPass = SecondPass::blink,
                .highTargetFirstSlot = 300,
                .markShadowBox = true,
                .shadowAtCreation = true,
                .spriteRows = SpriteRows::byAddress},
    .ship = {.cameraStep = CameraStep::byOne,
             .shipWindow = ShipWindow::camera,
             .beamHits = BeamHits::oncePerSegment,
             .laserHeight = LaserHeight::even,
             .laserBurst = LaserBurst::full},
    .effects = {.build = EffectsBuild::first, .airborneShadows = false},
    .enemies = {.gunship = GunshipBuild::sinkingWreck,
                .gunner = GunnerBuild::medalCarrier,
                .sixPoint = SixPointBuild::groundFixed,
                .turret = TurretBuild::aimsAndFires,
                .enemiesFire = true,
                .aimedShooterHeading = ShooterHeading::bySide,
                .flyersKeepShadows = false,
                .slidingGunnerTopBound = false},
};

// Stage 5 draws shadows: its flying things keep their shadow flag and the list draws their
// shadows before any sprite; its ship is stage 2's with the tall beam and the lighter burst.
inline constexpr EngineProfile kStage5{
    .objects = {.secondPass = SecondPass::shadows,
                .highTargetFirstSlot = 300,
                .markShadowBox = true,
                .shadowAtCreation = true,
                .spriteRows = SpriteRows::cutAtLineEnds},
    .ship = {.cameraStep = CameraStep::byOne,
             .shipWindow = ShipWindow::camera,
             .beamHits = BeamHits::oncePerSegment,
             .laserHeight = LaserHeight::tall,
             .laserBurst = LaserBurst::reduced},
    .effects = {.build = EffectsBuild::later, .airborneShadows = true},
    .enemies = {.gunship = GunshipBuild::glowingHull,
                .gunner = GunnerBuild::armoured,
                .sixPoint = SixPointBuild::rider,
                .turret = TurretBuild::aimsAndFires,
                .enemiesFire = true,
                .aimedShooterHeading = ShooterHeading::bySide,
                .flyersKeepShadows = true,
                .slidingGunnerTopBound = false},
};

// Stage 6: no shadows and no blink pass, the box-only marking, ground targets from slot 250, the
// camera that moves by two under a window following half of it, the beam that hits every frame.
inline constexpr EngineProfile kStage6{
    .objects = {.secondPass = SecondPass::none,
                .highTargetFirstSlot = 250,
                .markShadowBox = false,
                .shadowAtCreation = false,
                .spriteRows = SpriteRows::cutAtLineEnds},
    .ship = {.cameraStep = CameraStep::byTwoHeld,
             .shipWindow = ShipWindow::halfCamera,
             .beamHits = BeamHits::everyFrame,
             .laserHeight = LaserHeight::tall,
             .laserBurst = LaserBurst::full},
    .effects = {.build = EffectsBuild::later, .airborneShadows = false},
    .enemies = {.gunship = GunshipBuild::glowingHull,
                .gunner = GunnerBuild::medalCarrier,
                .sixPoint = SixPointBuild::groundFixed,
                .turret = TurretBuild::aimsAndFires,
                .enemiesFire = true,
                .aimedShooterHeading = ShooterHeading::bySide,
                .flyersKeepShadows = false,
                .slidingGunnerTopBound = false},
};

// The title's attract stage: stage 2's objects over the stage-5 list pass that draws shadows.
inline constexpr EngineProfile kTitle{
    .objects = {.secondPass = SecondPass::shadows,
                .highTargetFirstSlot = 300,
                .markShadowBox = true,
                .shadowAtCreation = true,
                .spriteRows = SpriteRows::cutAtLineEnds},
    .ship = {},
    .effects = {.build = EffectsBuild::first, .airborneShadows = false},
    .enemies = {.gunship = GunshipBuild::sinkingWreck,
                .gunner = GunnerBuild::medalCarrier,
                .sixPoint = SixPointBuild::groundFixed,
                .turret = TurretBuild::standsStill,
                .enemiesFire = false,
                .aimedShooterHeading = ShooterHeading::random,
                .flyersKeepShadows = true,
                .slidingGunnerTopBound = true},
};

// Only while no object is listed.
void installEngineProfile(const EngineProfile& profile);
const EngineProfile& engineProfile();
