// The object list at a busy moment of a stage: two ships, a full target table of 50 targets that
// may ram them, and 248 shots that look for a target to hit every frame: 300 objects that
// animate, update, draw real frames and mark their cells. The same scene runs under the stage-2,
// stage-6 and stage-5 profiles; under stage 5 all 300 cast shadows, which the list draws in its
// second pass. Prints frames per second for each.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "enemies/enemy_rules.h"
#include "engine/dirty_grid.h"
#include "engine/object_list.h"
#include "engine/target.h"
#include "frames/objects.h"
#include "player/player.h"
#include "stage/stage_build.h"
#include "tests/bench/bench_clock.h"

namespace {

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

// One run of the scene under `profile`, its figures printed under `name`.
void runScene(const char* name, const StageBuild& profile, int frames) {
  installStageBuild(profile);
  const bool shadows = profile.objects.secondPass == SecondPass::shadows;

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
    drifters[i].setShadow(profile.objects.shadowAtCreation ? 1 : 0);
    targetTable.add(&drifters[i]);
  }
  static Shot shots[248];
  for (int i = 0; i < 248; ++i) {
    shots[i].setAnimation(frames::objects::still);
    shots[i].setShadow(shadows ? 1 : 0);
    shots[i].setPosition(40 + (i * 13) % 240, (i * 29) % 200);
    objectList.addFrom(100, &shots[i]);
  }

  int listed = 0, casting = 0;
  for (const GameObject* slot : objectList.slots) {
    listed += slot != nullptr;
    casting += slot != nullptr && shadows && slot->castsShadow();
  }
  const double start = realSeconds();
  for (int frame = 0; frame < frames; ++frame) {
    objectList.runFrame();
    initDirtyGrid(dirtyGrid);  // stands in for the restore, which consumes the marks
  }
  const double seconds = realSeconds() - start;
  std::printf("object list, %s: %d objects (%d casting shadows), %d frames in %.3f s: %.0f frames/s\n", name, listed,
              casting, frames, seconds, frames / seconds);

  // The scene's objects are statics and locals: out of the list before they go. What the ships
  // dropped when rammed was made on the heap.
  const auto within = [](const void* object, const void* begin, const void* end) {
    return std::less_equal<>{}(begin, object) && std::less<>{}(object, end);
  };
  for (GameObject*& slot : objectList.slots) {
    GameObject* object = slot;
    slot = nullptr;
    if (!object || within(object, &ships[0], &ships[2]) || within(object, &drifters[0], &drifters[kTargetSlots]) ||
        within(object, &shots[0], &shots[248]))
      continue;
    delete object;
  }
  initObjectList();
  initTargetTable();
  player1 = player2 = nullptr;
}

}  // namespace

// Arguments: number of frames for each profile (default 20000).
int programMain(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 20000;
  runScene("stage 2", kStage2, frames);
  runScene("stage 6", kStage6, frames);
  runScene("stage 5", kStage5, frames);
  return 0;
}
