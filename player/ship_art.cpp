/*
 * Builds the single ShipArt table of frame pointers from the frame headers during compilation. It
 * holds both image sets per variant, the effect and shot frames, ten laser widths, and
 * 24-direction tables for the homing missile and laser.
 */
#include "player/ship_art.h"

#include "frames/ship0.h"
#include "frames/ship1.h"
#include "frames/shipfx.h"
#include "frames/shots.h"
#include "frames/weapons.h"

namespace {

// Must stay constexpr: the constinit variable below can only be initialised from a constant
// expression.
constexpr ShipArt gatherShipArt() {
  namespace s = frames::shots;
  ShipArt a;
  a.plain[0] = frames::ship0::plain;
  a.plain[1] = frames::ship1::plain;
  a.shielded[0] = frames::ship0::shielded;
  a.shielded[1] = frames::ship1::shielded;
  a.shieldArrival[0] = frames::ship0::shieldArrival;
  a.shieldArrival[1] = frames::ship1::shieldArrival;
  a.exhaustFlame = frames::shipfx::exhaustFlame;
  a.respawnA = frames::shipfx::respawnA;
  a.respawnB = frames::shipfx::respawnB;
  a.vulcan = s::vulcan;
  a.straight = s::straight;
  a.angled = s::angled;
  a.aimed = s::aimed;
  a.hitBurst = s::hitBurst;
  const Frame* even[10] = {&s::laser0, &s::laser1, &s::laser2, &s::laser3, &s::laser4,
                           &s::laser5, &s::laser6, &s::laser7, &s::laser8, &s::laser9};
  const Frame* tall[10] = {&s::laserTall0, &s::laserTall1, &s::laserTall2, &s::laserTall3, &s::laserTall4,
                           &s::laserTall5, &s::laserTall6, &s::laserTall7, &s::laserTall8, &s::laserTall9};
  // The index is the laser width, 0-9.
  for (int w = 0; w < 10; ++w) {
    a.laserEven[w] = even[w];
    a.laserTall[w] = tall[w];
  }
  a.beamHead = &s::beamHead;
  namespace w = frames::weapons;
  a.bomb = w::bomb;
  const Frame* missiles[23] = {&w::missile0,  &w::missile1,  &w::missile2,  &w::missile3,  &w::missile4,  &w::missile5,
                               &w::missile6,  &w::missile7,  &w::missile8,  &w::missile9,  &w::missile10, &w::missile11,
                               &w::missile12, &w::missile13, &w::missile14, &w::missile15, &w::missile16, &w::missile17,
                               &w::missile18, &w::missile19, &w::missile20, &w::missile21, &w::missile22};
  const Frame* lasers[12] = {&w::homingLaser0, &w::homingLaser1, &w::homingLaser2,  &w::homingLaser3,
                             &w::homingLaser4, &w::homingLaser5, &w::homingLaser6,  &w::homingLaser7,
                             &w::homingLaser8, &w::homingLaser9, &w::homingLaser10, &w::homingLaser11};
  // Directions 22 and 23 share the missile's last image; a laser looks the same both ways.
  for (int d = 0; d < 24; ++d) {
    a.homingMissile[d] = missiles[d < 23 ? d : 22];
    // A direction d and d + 12 share an image: directions 2 and 14 both show homingLaser2.
    a.homingLaser[d] = lasers[d % 12];
  }
  a.arcLaunch = w::arcLaunch;
  return a;
}

}  // namespace

// constinit makes the table ready before any dynamic initialisation, so other files' static
// objects may read it while they are being built.
constinit const ShipArt shipArt = gatherShipArt();
