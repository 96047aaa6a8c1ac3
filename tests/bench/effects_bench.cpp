// The heaviest effect frame of a stage: a big enemy and its neighbours going up at once, 40
// explosions and 100 particles made and then run through one frame of the object list (animate,
// update, draw, mark). Prints the mean and the worst time of such a frame.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "effects/explosions.h"
#include "effects/small_effects.h"
#include "engine/dirty_grid.h"
#include "engine/object_list.h"
#include "stage/stage_build.h"
#include "tests/bench/bench_clock.h"

namespace {

void makeBlasts(int32_t i) {
  const int32_t x = 40 + (i * 37) % 240, y = 20 + (i * 53) % 160;
  switch (i % 6) {
    case 0:
      ExplosionA::create(x, y, 0, 0);
      break;
    case 1:
      ExplosionB::create(x, y, 0, 1);
      break;
    case 2:
      ExplosionC::create(x, y, 1, 0);
      break;
    case 3:
      ExplosionD::create(x, y, 0, 0);
      break;
    case 4:
      ExplosionE::create(x, y, 0, 2);
      break;
    default:
      ExplosionF::create(x, y, 0, 0);
      break;
  }
}

}  // namespace

// Arguments: number of effect frames to measure (default 2000).
int programMain(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
  installStageBuild(kStage2);
  double total = 0.0, worst = 0.0;
  // The first burst also pays for the allocator's first pages: it is run once unmeasured.
  for (int r = -1; r < repeats; ++r) {
    const double start = realSeconds();
    for (int32_t i = 0; i < 40; ++i) makeBlasts(i);
    for (int32_t i = 0; i < 100; ++i) Particle::create(60 + i * 2, 100);
    objectList.runFrame();
    const double seconds = realSeconds() - start;
    if (r >= 0) {
      total += seconds;
      worst = std::max(worst, seconds);
    }
    // Clear the stage for the next burst; not part of the frame.
    for (GameObject*& slot : objectList.slots) {
      GameObject* object = slot;
      slot = nullptr;
      delete object;
    }
    initDirtyGrid(dirtyGrid);
  }
  std::printf(
      "effects: 40 explosions and 100 particles made and run in one frame: mean %.3f ms, worst %.3f ms (%d frames)\n",
      total / repeats * 1e3, worst * 1e3, repeats);
  return 0;
}
