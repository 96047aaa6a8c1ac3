// Stage 6's scripts as the game plays them, with no ship to shoot anything down but the mid-boss
// destroyed as its hold begins: the mid-boss made at 6500 as the main makes it, the final boss
// from its record, and both bosses' orbs. The target table must never fill.
#include <algorithm>

#include "engine/archive.h"
#include "engine/stage_script.h"
#include "sortie6/distance_director.h"
#include "sortie6/stage6_art.h"
#include "sortie6/stage6_spawner.h"
#include "tests/unit/stage6_boss_support.h"

namespace {

class Stage6DensityTest : public Stage6BossTest {
 protected:
  void SetUp() override {
    Stage6BossTest::SetUp();
    // The scripts' enemies draw stage 6's look, as the program installs it.
    installEnemyArt(kStage6EnemyArt);
    resetStage6Spawner();
  }
  void TearDown() override {
    resetStage6Spawner();
    stageScript = StageScript{};
    Stage6BossTest::TearDown();
  }
};

struct Density {
  int32_t most = 0;              // the most targets alive at once
  int32_t finalBossFrames = 0;   // frames the final boss fought in its hold
};

// From the loop's start to `holdFrames` into the final boss's hold: each frame the distance
// step (the mid-boss tried, the scroll or the hold), the list, then what came due.
Density play(const char* script, int32_t holdFrames) {
  stageScript = StageScript{};
  stageScript.load(script);
  Density d;
  bool midBossListed = false;
  for (stageProgress = 281; d.finalBossFrames < holdFrames && stageProgress < 9000;) {
    const DistanceStep step = directDistance({.progress = stageProgress,
                                              .midBossListed = midBossListed,
                                              .midBossDestroyed = midBossDestroyed != 0,
                                              .stageCleared = stageCleared != 0});
    if (step.makeMidBoss && spawn<MidBoss>() != nullptr) midBossListed = true;
    tileMap.scrolled = step.hold ? 0 : 1;
    if (!step.hold) ++stageProgress;
    // The mid-boss goes down as its hold begins.
    if (step.hold && midBossDestroyed == 0)
      for (MidBoss* boss : listed<MidBoss>()) boss->hitPoints = 0;
    if (step.hold && stageProgress >= kFinalBossHold) ++d.finalBossFrames;
    objectList.runFrame();
    stageScript.spawnDue(stageProgress, kStage6SpawnLead, spawnStage6Object);
    retryPendingBoss();
    int32_t alive = 0;
    for (const Target* t : targetTable.slots) alive += t != nullptr;
    d.most = std::max(d.most, alive);
  }
  return d;
}

void expectTheTableNeverFills(const char* script) {
  ASSERT_TRUE(openArchive(PELK_ARCHIVE)) << archiveFailure();
  const Density d = play(script, 3000);
  closeArchive();
  EXPECT_EQ(midBossDestroyed, 1);
  EXPECT_EQ(d.finalBossFrames, 3000) << "the final boss's hold was reached";
  EXPECT_EQ(listed<FinalBoss>().size(), 1u);
  EXPECT_LT(d.most, kTargetSlots);
}

TEST_F(Stage6DensityTest, OneShipsScriptNeverFillsTheTable) { expectTheTableNeverFills("sortie61.scr"); }
TEST_F(Stage6DensityTest, TwoShipsScriptNeverFillsTheTable) { expectTheTableNeverFills("sortie62.scr"); }

}  // namespace
