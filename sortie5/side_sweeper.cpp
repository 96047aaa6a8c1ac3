/*
 * Runs stage 5's side sweeper, a target with a rotor-ring overlay in the object list that follows
 * its body each frame. The spawn record's x picks the side it enters from. It glides in with
 * falling speed, fires three twin volleys at frames 40, 45 and 50, and from frame 61 sinks.
 * Leaving the bounds or losing its hit points removes both body and overlay and deletes it.
 */
#include "sortie5/side_sweeper.h"

#include "enemies/enemy_bullet.h"
#include "enemies/enemy_rules.h"
#include "engine/object_list.h"
#include "engine/sine_table.h"
#include "frames/stage5air.h"
#include "pc/dos.h"

namespace {
constexpr int32_t kHitPoints = 100;
constexpr int32_t kMiddle = 160;
constexpr int32_t kLeftEdge = -20;
constexpr int32_t kRightEdge = 340;
constexpr int32_t kGlideFrames = 40;
constexpr int32_t kSinkAfter = 60;
constexpr int32_t kGunSpread = 8;
// It stays a little longer than other enemies past the sides, where it comes in.
constexpr int32_t kLeaveLeft = -40;
constexpr int32_t kLeaveRight = 360;
constexpr int32_t kLeaveTop = -40;
constexpr int32_t kLeaveBottom = 220;

bool volleyFrame(int32_t t) { return t == 40 || t == 45 || t == 50; }
}  // namespace

bool SideSweeper::place(int32_t atX, int32_t /*atY*/) {
  setAnimation(frames::stage5air::sweeperBody);
  setAnimated(0);
  // Returns before listing the overlay, so a full table leaves nothing behind.
  if (targetTable.add(this) == 0) return false;
  objectList.add(&overlay);
  direction = atX > kMiddle ? -1 : 1;
  // A record at x 200 is past 160, so the sweeper enters at x 340 moving left. Its height is 20 …
  // 59.
  setPosition(direction < 0 ? kRightEdge : kLeftEdge, dosRand() % 40 + 20);
  overlay.setBlinking(1);
  overlay.setAnimation(frames::stage5air::sweeperRing);
  overlay.setPosition(x, y);
  setHitPoints(kHitPoints);
  speed = dosRand() % 5 + 4;
  return true;
}

void SideSweeper::leave() {
  objectList.remove(&overlay);
  removeEnemy(this);
}

void SideSweeper::update() {
  const int32_t t = ++frameCount;
  // The glide slows from its speed to almost nothing along a quarter of a cosine.
  if (t < kGlideFrames) moveBy(cosLookup((2 * t) % 360) * direction * speed / 127, 0);
  if (volleyFrame(t)) {
    EnemyBullet::spawnResting(x - kGunSpread, y, frames::stage5air::sweeperShot);
    EnemyBullet::spawnResting(x + kGunSpread, y, frames::stage5air::sweeperShot);
  }
  // The sine peaks at frame 90 with a drop of 4 pixels a frame.
  if (t > kSinkAfter) moveBy(0, sinLookup(t % 360) * 4 / 127);
  overlay.setPosition(x, y);
  if (flashRunsOut(flashFrames)) setFrame(frames::stage5air::sweeperBody[0].frame);
  if (x < kLeaveLeft || x > kLeaveRight || y < kLeaveTop || y > kLeaveBottom) {
    // leave deletes the sweeper, so it returns before rammedShip.
    leave();
    return;
  }
  rammedShip(*this);
}

void SideSweeper::hit(int32_t damage) {
  flashFrames = 2;
  hitPoints -= damage;
  setFrame(&frames::stage5air::sweeperHit);
  if (hitPoints > 0) return;
  // The break-up is made before leave deletes the sweeper.
  breakUp(*this, 0, 1);
  leave();
}
