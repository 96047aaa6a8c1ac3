// Stage 6's scripts as the game plays them, with no ship to shoot anything down (the worst
// case): a line a frame from 281 to 7950 with the holds skipped. Every record must come due, the
// target table must never fill, the mid-boss and its orbs must find 32 entries free from 6480 to
// 7650, and the final boss 16 when it comes.
#include <algorithm>

#include "engine/archive.h"
#include "engine/stage_script.h"
#include "engine/tile_map.h"
#include "sortie6/stage6_spawner.h"
#include "tests/unit/flyer_test_support.h"

namespace {

class Stage6DensityTest : public FlyerTest {
 protected:
  void TearDown() override {
    stageScript = StageScript{};
    resetStage6Spawner();
    FlyerTest::TearDown();
  }
};

struct Density {
  int32_t most = 0;            // the most targets alive at once
  int32_t leastFreeAtMid = 0;  // the fewest entries free from 6480 to 7650
  int32_t freeAtFinal = 0;     // entries free as the final boss comes due
  bool everyRecordDue = false;
};

int32_t alive() {
  int32_t n = 0;
  for (Target* t : targetTable.slots) n += t != nullptr;
  return n;
}

constexpr int32_t kFinalBossDue = 7840 - kStage6SpawnLead;

Density play(const char* script) {
  stageScript = StageScript{};
  stageScript.load(script);
  Density d;
  d.leastFreeAtMid = kTargetSlots;
  for (stageProgress = 281; stageProgress <= 7950; ++stageProgress) {
    objectList.runFrame();
    if (stageProgress == kFinalBossDue) d.freeAtFinal = kTargetSlots - alive();
    stageScript.spawnDue(stageProgress, kStage6SpawnLead, spawnStage6Object);
    const int32_t n = alive();
    d.most = std::max(d.most, n);
    if (stageProgress >= 6480 && stageProgress <= 7650) d.leastFreeAtMid = std::min(d.leastFreeAtMid, kTargetSlots - n);
  }
  d.everyRecordDue = stageScript.next == stageScript.count && stageScript.count > 1;
  return d;
}

TEST_F(Stage6DensityTest, BothScriptsLeaveRoomForTheBosses) {
  for (const char* script : {"sortie61.scr", "sortie62.scr"}) {
    SCOPED_TRACE(script);
    ASSERT_TRUE(openArchive(PELK_ARCHIVE)) << archiveFailure();
    const Density d = play(script);
    closeArchive();
    EXPECT_TRUE(d.everyRecordDue);
    EXPECT_LT(d.most, kTargetSlots);
    EXPECT_GE(d.leastFreeAtMid, 32);
    EXPECT_GE(d.freeAtFinal, 16);
    clearFlyers();
  }
}

}  // namespace
