// The object list at a busy moment of a stage: two ships, a full target table of 50 targets that
// may ram them, and 248 shots that look for a target to hit every frame: 300 objects that
// animate, update, draw real frames and mark their cells. Prints frames per second.
#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "enemies/enemy_rules.h"
#include "engine/dirty_grid.h"
#include "engine/object_list.h"
#include "engine/profile.h"
#include "engine/target.h"
#include "frames/objects.h"
#include "player/player.h"

namespace {

double realSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Drifts down the playfield and back in at the top; never dies of its hits.
struct Drifter : Target {
  void update() override {
    if (rammedShip(*this)) return;
    if (++y > 210) y = -10;
  }
  void hit(int32_t damage) override { hitPoints -= damage; }
};

// Flies up and back in at the bottom, hitting the first target it touches.
struct Shot : GameObject {
  void update() override {
    y -= 6;
    if (y < -10) y = 210;
    if (Target* target = targetTable.findHit(*this)) target->hit(1);
  }
};

}  // namespace

// Arguments: number of frames (default 20000).
int programMain(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 20000;
  installEngineProfile(kStage2);

  // The ships list themselves; out of their protection they fly on the spot.
  Player ships[2] = {{1, 1, 0}, {2, 2, 1}};
  player1 = &ships[0];
  player2 = &ships[1];
  for (int i = 0; i < 2; ++i) {
    ships[i].respawnTimer = 0;
    ships[i].setAnimation(frames::objects::pulse);
    ships[i].setPosition(120 + 80 * i, 170);
  }
  static Drifter drifters[kTargetSlots];
  for (int i = 0; i < kTargetSlots; ++i) {
    drifters[i].setAnimation(i % 2 ? frames::objects::pulse : frames::objects::stillBlock);
    drifters[i].setPosition(40 + (i * 37) % 240, (i * 53) % 200);
    targetTable.add(&drifters[i]);
  }
  static Shot shots[248];
  for (int i = 0; i < 248; ++i) {
    shots[i].setAnimation(frames::objects::bullet);
    shots[i].setShadow(0);
    shots[i].setPosition(40 + (i * 13) % 240, (i * 29) % 200);
    objectList.addFrom(100, &shots[i]);
  }

  int listed = 0;
  for (const GameObject* slot : objectList.slots) listed += slot != nullptr;
  const double start = realSeconds();
  for (int frame = 0; frame < frames; ++frame) {
    objectList.runFrame();
    initDirtyGrid(dirtyGrid);  // stands in for the restore, which consumes the marks
  }
  const double seconds = realSeconds() - start;
  std::printf("object list: %d objects, %d frames in %.3f s: %.0f frames/s\n", listed, frames, seconds,
              frames / seconds);

  // The objects are statics and locals: out of the list before they go.
  initObjectList();
  initTargetTable();
  player1 = player2 = nullptr;
  return 0;
}
