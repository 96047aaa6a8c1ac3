// Stage 5's scripts as the game plays them, with no ship to shoot anything down (the worst
// case): the target table must never fill, and at 6000 the boss must find its room: 8 table
// entries, a list slot from 250 for the hull and nine from 200 for its parts and fins.
#include <algorithm>

#include "engine/archive.h"
#include "engine/stage_script.h"
#include "engine/tile_map.h"
#include "sortie5/stage5.h"
#include "sortie5/stage5_spawner.h"
#include "tests/unit/stage5_support.h"

namespace {

using Stage5DensityTest = Stage5EnemyTest;

int32_t freeListSlots(int32_t from) {
  int32_t n = 0;
  for (int32_t i = from; i < kObjectSlots; ++i) n += objectList.slots[i] == nullptr;
  return n;
}

int32_t freeTableEntries() {
  return static_cast<int32_t>(std::count(std::begin(targetTable.slots), std::end(targetTable.slots), nullptr));
}

void expectRoomForTheBoss(const char* script) {
  ASSERT_TRUE(openArchive(PELK_ARCHIVE)) << archiveFailure();
  stageScript = StageScript{};
  stageScript.load(script);
  closeArchive();
  int32_t fewestFree = kTargetSlots;
  // One line a frame from the loop's start; each frame spawns what came due, then runs the list.
  for (stageProgress = 362; stageProgress < kHoverBossProgress; ++stageProgress) {
    stageScript.spawnDue(stageProgress, kStage5SpawnLead, spawnStage5Object);
    objectList.runFrame();
    fewestFree = std::min(fewestFree, freeTableEntries());
  }
  EXPECT_GT(fewestFree, 0) << script;
  EXPECT_GE(freeTableEntries(), 8) << script;
  EXPECT_GE(freeListSlots(250), 1) << script;
  EXPECT_GE(freeListSlots(200), 9) << script;
  // And the escort over the boss never fills the table either.
  for (; stageProgress <= kStillProgress + 20; ++stageProgress) {
    stageScript.spawnDue(stageProgress, kStage5SpawnLead, spawnStage5Object);
    objectList.runFrame();
    EXPECT_GE(freeTableEntries(), 8) << script << " at " << stageProgress;
  }
  stageProgress = 0;
  stageScript = StageScript{};
  dropBullets();
}

TEST_F(Stage5DensityTest, OneShipsScriptLeavesRoomForTheBoss) { expectRoomForTheBoss("stage51.scr"); }
TEST_F(Stage5DensityTest, TwoShipsScriptLeavesRoomForTheBoss) { expectRoomForTheBoss("stage52.scr"); }

}  // namespace
