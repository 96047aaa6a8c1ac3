/*
 * Runs the final boss's beam as one global object: a head plus a column of segments, all drawn
 * from the object list. The head's update drives the whole beam, so the beam advances only while
 * the head is listed. fire lists everything or nothing. Each frame the segments trail segment 0
 * down at the boss's current x and narrow. The beam retracts once its last segment is below the
 * view, and any segment touching a ship hits it.
 */
#include "sortie6/boss_beam.h"

#include "engine/object_list.h"
#include "frames/stage6boss.h"
#include "player/player.h"

// The segments take this x every frame, so they follow the boss sideways.
int32_t finalBossX = 0;
BossBeam bossBeam;

namespace {
using namespace frames::stage6boss;

constexpr int32_t kFullWidth = 11;
constexpr const Frame* kWidths[kFullWidth + 1] = {&beam0, &beam1, &beam2, &beam3, &beam4,  &beam5,
                                                  &beam6, &beam7, &beam8, &beam9, &beam10, &beam11};
constexpr int32_t kSegmentFirstSlot = 50;
constexpr int32_t kGrowth = 20;
// Segment 0 grows until it is past the screen, and the beam goes when the last one is past it.
constexpr int32_t kGrowthEnd = 240;
constexpr int32_t kGoneBelow = 220;
}  // namespace

BossBeam::BossBeam() {
  head.setAnimated(0);
  head.setShadow(0);
  for (GameObject& segment : segments) {
    segment.setAnimated(0);
    segment.setShadow(0);
  }
}

// The beam's state lives in the global, and the head only forwards to it.
void BossBeam::Head::update() { bossBeam.update(); }

void BossBeam::fire(int32_t atX, int32_t atY) {
  // Only one beam at a time; a fire while one is active does nothing.
  if (active != 0) return;
  if (objectList.add(&head) == 0) return;
  for (int32_t i = 0; i < kSegments; ++i) {
    // On a full list, the segments already added and the head are removed, and active stays 0.
    if (objectList.addFrom(kSegmentFirstSlot, &segments[i]) == 0) {
      for (int32_t k = 0; k < i; ++k) objectList.remove(&segments[k]);
      objectList.remove(&head);
      return;
    }
  }
  active = 1;
  width = kFullWidth;
  head.setFrame(&beamHead);
  head.setPosition(atX, atY);
  for (GameObject& segment : segments) {
    segment.setFrame(kWidths[width]);
    // Every segment starts 10 pixels below the head, stacked, then spreads out as segment 0 moves
    // down.
    segment.setPosition(finalBossX, atY + 10);
  }
  age = 0;
}

void BossBeam::update() {
  // Each segment takes the place its leader had before this frame, so the column trails.
  for (int32_t i = kSegments - 1; i >= 1; --i) {
    segments[i].setFrame(kWidths[width]);
    segments[i].setPosition(finalBossX, segments[i - 1].y);
  }
  segments[0].setFrame(kWidths[width]);
  if (segments[0].y < kGrowthEnd) segments[0].setPosition(finalBossX, segments[0].y + kGrowth);
  ++age;
  // The width falls from 11 at ages 8, 12 … and reaches 0 at age 48.
  if (age > 6 && age % 4 == 0 && width > 0) --width;
  if (segments[kSegments - 1].y > kGoneBelow) {
    active = 0;
    // Removes the head too, so Head::update no longer runs and the beam stops.
    retract();
  }
  for (GameObject& segment : segments) {
    // Hits are checked for each segment, so a ship touching several segments is hit once per
    // segment.
    if (player1 != nullptr && segment.collidesWith(*player1)) player1->hit();
    if (player2 != nullptr && segment.collidesWith(*player2)) player2->hit();
  }
}

void BossBeam::retract() {
  objectList.remove(&head);
  for (GameObject& segment : segments) objectList.remove(&segment);
}
