// Stage 6's scripts as the game plays them, with no ship to shoot anything down but the mid-boss
// destroyed as its hold begins: the mid-boss made at 6500 as the main makes it, the final boss
// from its record, and both bosses' orbs. Every record must come due and the target table must
// never fill; the script's own enemies must leave the mid-boss and its fan of orbs 32 entries
// from 6480 to 7650, and the final boss 16 as it comes.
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
  int32_t most = 0;                        // the most targets alive at once
  int32_t finalBossFrames = 0;             // frames the final boss fought in its hold
  int32_t leastLeftForMid = kTargetSlots;  // entries the script's enemies left free, 6480-7650
  int32_t leftForFinal = 0;                // and as the final boss's record came due
  bool everyRecordDue = false;
};

// Entries the script's enemies leave free: every one not taken by them (the bosses, their parts
// and their orbs count as free).
int32_t leftByTheScript() {
  int32_t taken = 0;
  for (const Target* t : targetTable.slots)
    taken += t && !dynamic_cast<const MidBoss*>(t) && !dynamic_cast<const FinalBoss*>(t) &&
             !dynamic_cast<const FinalBossLeftPart*>(t) && !dynamic_cast<const FinalBossRightPart*>(t) &&
             !dynamic_cast<const BossOrb*>(t);
  return kTargetSlots - taken;
}

// The final boss's record, 7867, comes due 20 lines ahead.
constexpr int32_t kFinalBossDue = 7867 - kStage6SpawnLead;
// The lowest a ship flies, and the least room a fair final boss leaves between its ring throwers
// and there: the streams are 36 orbs 10 degrees apart, out of reach of a ship only when it is
// far from the thrower, and every line of room is time to see them and shoot them down.
constexpr int32_t kShipsLowest = 184;
constexpr int32_t kRoomUnderTheThrowers = 100;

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
    if (stageProgress == kFinalBossDue && !step.hold) d.leftForFinal = leftByTheScript();
    stageScript.spawnDue(stageProgress, kStage6SpawnLead, spawnStage6Object);
    retryPendingBoss();
    int32_t alive = 0;
    for (const Target* t : targetTable.slots) alive += t != nullptr;
    d.most = std::max(d.most, alive);
    if (stageProgress >= 6480 && stageProgress <= 7650)
      d.leastLeftForMid = std::min(d.leastLeftForMid, leftByTheScript());
  }
  d.everyRecordDue = stageScript.next == stageScript.count && stageScript.count > 1;
  return d;
}

void expectTheTableNeverFills(const char* script) {
  ASSERT_TRUE(openArchive(PELK_ARCHIVE)) << archiveFailure();
  const Density d = play(script, 3000);
  closeArchive();
  EXPECT_EQ(midBossDestroyed, 1);
  EXPECT_EQ(d.finalBossFrames, 3000) << "the final boss's hold was reached";
  ASSERT_EQ(listed<FinalBoss>().size(), 1u);
  // In its hold the boss stands whole on the screen, its pods' tops included, and high enough to
  // leave the ships room under its ring throwers (25 lines below its point).
  const FinalBoss& boss = *listed<FinalBoss>().front();
  EXPECT_GE(boss.leftPart.y + boss.leftPart.hitTop[0], 0);
  EXPECT_GE(boss.rightPart.y + boss.rightPart.hitTop[0], 0);
  EXPECT_GE(kShipsLowest - (boss.y + 25), kRoomUnderTheThrowers) << "the boss stands at y " << boss.y;
  EXPECT_LT(d.most, kTargetSlots);
  EXPECT_TRUE(d.everyRecordDue);
  EXPECT_GE(d.leastLeftForMid, 32);
  EXPECT_GE(d.leftForFinal, 16);
}

TEST_F(Stage6DensityTest, OneShipsScriptNeverFillsTheTable) { expectTheTableNeverFills("sortie61.scr"); }
TEST_F(Stage6DensityTest, TwoShipsScriptNeverFillsTheTable) { expectTheTableNeverFills("sortie62.scr"); }

}  // namespace
