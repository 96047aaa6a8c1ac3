// Stage 2's scripts as the game plays them, with no ship to shoot anything down (the worst
// case): the target table must never fill, and the boss must find its 16 entries at 14500.
#include <algorithm>
#include <vector>

#include "engine/archive.h"
#include "engine/stage_script.h"
#include "engine/tile_map.h"
#include "sortie2/stage2_spawner.h"
#include "tests/unit/object_core_support.h"

namespace {

using Stage2DensityTest = ObjectCoreTest;

struct Density {
  int32_t most = 0;        // the most targets alive at once
  int32_t freeAtBoss = 0;  // table entries free at 14500
  double early = 0;        // hit points in the air on average over 8000-9500
  double climax = 0;       // and over the half-speed run from 12560 to 14000
};

int32_t alive() {
  int32_t n = 0;
  for (Target* t : targetTable.slots) n += t != nullptr;
  return n;
}

int32_t hitPointsInTheAir() {
  int32_t sum = 0;
  for (Target* t : targetTable.slots)
    if (t != nullptr) sum += t->hitPoints;
  return sum;
}

// The main loop's schedule from the hand-back: a line a frame to 12560, then a line every other
// frame; each frame runs the list, then spawns what came due.
Density play(const char* script) {
  stageScript = StageScript{};
  stageScript.load(script);
  Density d;
  int64_t earlySum = 0, earlyFrames = 0, climaxSum = 0, climaxFrames = 0;
  bool oddFrame = false;
  for (stageProgress = 8000; stageProgress < 14500;) {
    objectList.runFrame();
    stageScript.spawnDue(stageProgress, kStage2SpawnLead, spawnStage2Object);
    const int32_t n = alive();
    d.most = std::max(d.most, n);
    if (stageProgress < 9500) {
      earlySum += hitPointsInTheAir();
      ++earlyFrames;
    } else if (stageProgress >= 12560 && stageProgress < 14000) {
      climaxSum += hitPointsInTheAir();
      ++climaxFrames;
    }
    oddFrame = !oddFrame;
    if (stageProgress < 12560 || oddFrame) ++stageProgress;
  }
  d.freeAtBoss = kTargetSlots - alive();
  d.early = static_cast<double>(earlySum) / static_cast<double>(earlyFrames);
  d.climax = static_cast<double>(climaxSum) / static_cast<double>(climaxFrames);
  return d;
}

void expectRoomForTheBoss(const char* script) {
  ASSERT_TRUE(openArchive(PELK_ARCHIVE)) << archiveFailure();
  const Density d = play(script);
  closeArchive();
  EXPECT_LT(d.most, kTargetSlots);
  EXPECT_GE(d.freeAtBoss, 16);
  // The waves grow denser toward the climax.
  EXPECT_GT(d.climax, d.early);
}

TEST_F(Stage2DensityTest, OneShipsScriptLeavesRoomForTheBoss) { expectRoomForTheBoss("stage21.scr"); }
TEST_F(Stage2DensityTest, TwoShipsScriptLeavesRoomForTheBoss) { expectRoomForTheBoss("stage22.scr"); }

}  // namespace
