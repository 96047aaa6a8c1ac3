/*
 * Fills the ShipArt record from the compiled frame sets: the per-look ship animations, the exhaust
 * and respawn steps, the shot animations, the beam head and both width-indexed laser segment
 * tables. The ship parts and shots read these pointers when they build or place objects, so this
 * has to run before any of them does.
 */
#include "frames/ship0.h"
#include "frames/ship1.h"
#include "frames/shipfx.h"
#include "frames/shots.h"
#include "player/ship_art.h"

void installShipFrames() {
  namespace s = frames::shots;
  ShipArt& a = shipArt;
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
  // Index w of each table is the segment for width w; for example, laserEven[3] is laser3 and
  // laserTall[3] is laserTall3. The loop below copies both tables in step.
  const Frame* even[10] = {&s::laser0, &s::laser1, &s::laser2, &s::laser3, &s::laser4,
                           &s::laser5, &s::laser6, &s::laser7, &s::laser8, &s::laser9};
  const Frame* tall[10] = {&s::laserTall0, &s::laserTall1, &s::laserTall2, &s::laserTall3, &s::laserTall4,
                           &s::laserTall5, &s::laserTall6, &s::laserTall7, &s::laserTall8, &s::laserTall9};
  for (int w = 0; w < 10; ++w) {
    a.laserEven[w] = even[w];
    a.laserTall[w] = tall[w];
  }
  a.beamHead = &s::beamHead;
}
