#include "player/laser_beam.h"

#include <algorithm>

#include "effects/death_effects.h"
#include "engine/object_list.h"
#include "engine/sound_bank.h"
#include "engine/target.h"
#include "player/player.h"
#include "player/ship_art.h"
#include "player/ship_build.h"
#include "player/ship_sounds.h"
#include "player/shots.h"

namespace {

constexpr int32_t kFirstSlot = 200;

}  // namespace

const Frame* laserFrame(int32_t width) {
  const int32_t w = std::clamp(width, 0, 9);
  return shipSwitches().laserHeight == LaserHeight::tall ? shipArt.laserTall[w] : shipArt.laserEven[w];
}

LaserBeam::LaserBeam() {
  setAnimated(0);
  setShadow(0);
  setFrame(shipArt.beamHead);
  for (GameObject& segment : segments) {
    segment.setAnimated(0);
    segment.setShadow(0);
  }
}

void LaserBeam::fire(int32_t atX, int32_t atY, int32_t level, int32_t beamOwner) {
  if (active) return;
  owner = beamOwner;
  width = 2 * level + 1;
  setPosition(atX, atY - 16);
  // A head that finds no slot would never run, and the beam could never be fired again: then
  // nothing of it goes out.
  if (objectList.addFrom(kFirstSlot, this) == 0) {
    end();
    return;
  }
  active = 1;
  for (GameObject& segment : segments) {
    segment.setFrame(laserFrame(width));
    segment.setPosition(atX, atY - 30);
    segment.visible = 1;
    objectList.addFrom(kFirstSlot, &segment);
  }
  age = 0;
  soundBank.playOn(kSoundLaser, kBeamVoice);
}

void LaserBeam::end() {
  objectList.remove(this);
  for (const GameObject& segment : segments) objectList.remove(&segment);
  active = 0;
}

void LaserBeam::update() {
  // The beam hangs from its ship; once it is out far enough it no longer follows the ship up
  // and down, only sideways.
  int32_t dy = 0;
  const Player* ship = owner == 2 ? player2 : player1;
  if (ship) {
    dy = ship->y - y;
    y = ship->y;
    x = ship->x;
  }
  if (age > 20) dy = 0;
  const Frame* frameNow = laserFrame(width);
  for (int32_t i = kBeamSegments - 1; i >= 1; --i) {
    segments[i].setFrame(frameNow);
    segments[i].setPosition(x, segments[i - 1].y + dy);
  }
  GameObject& tip = segments[0];
  tip.setFrame(frameNow);
  if (tip.y > -20) tip.setPosition(x, tip.y - 20 + dy);

  ++age;
  if (age > 6 && age % 2 == 0 && width > 0) --width;
  if (segments[kBeamSegments - 1].y < 0) end();

  const bool everyFrame = shipSwitches().beamHits == BeamHits::everyFrame;
  for (int32_t i = 0; i < kBeamSegments; ++i) {
    GameObject& segment = segments[i];
    if (!everyFrame && !segment.visible) continue;
    Target* target = targetTable.findHit(segment);
    if (!target) continue;
    target->hit(everyFrame ? width + 2 : width * 10 + 20);
    soundBank.playOn(kSoundCrash, kWeaponVoice);
    if (!everyFrame || i % 2 == 1) {
      wobbleSparks(segment.x, segment.y, 1);
      particle(segment.x, segment.y);
      explosionE(segment.x, segment.y, 0, -10);
    }
    scoreHit(owner);
    objectList.remove(&segment);
    // A segment spent on a target is neither drawn nor tested again until the next firing; the
    // later build keeps every segment hitting.
    if (!everyFrame) segment.visible = 0;
  }
}
