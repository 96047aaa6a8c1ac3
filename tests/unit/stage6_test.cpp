// Stage 6's own rules: the distance director with its mid-boss and holds, the spawner's table
// and its pending final boss, and the two bosses as the stage needs them (placed by themselves,
// null when unlisted, each setting its flag as it dies).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/stage_flow.h"
#include "engine/stage_script.h"
#include "engine/tile_map.h"
#include "sortie6/distance_director.h"
#include "sortie6/final_boss.h"
#include "sortie6/mid_boss.h"
#include "sortie6/stage6_spawner.h"
#include "tests/unit/stage6_boss_support.h"

namespace {

TEST(DistanceDirector, TheMidBossComesAtOrPast6500AndEachHoldLastsUntilItsBossHasDied) {
  struct Row {
    int32_t progress;
    bool listed, midBossDead, cleared;
    bool makeMidBoss, hold;
  };
  const Row rows[] = {
      {6499, false, false, false, false, false},
      {6500, false, false, false, true, false},
      // A pause in the 6500 frame scrolled a line: the mid-boss still comes, once.
      {6501, false, false, false, true, false},
      {6501, true, false, false, false, false},
      {7649, true, false, false, false, false},
      {7650, true, false, false, false, true},
      {7650, true, true, false, false, false},
      // Past the mark the hold still stands: nothing that moved the distance ends it.
      {7651, true, false, false, false, true},
      {7949, true, true, false, false, false},
      {7950, true, true, false, false, true},
      {7951, true, true, false, false, true},
      {7950, true, true, true, false, false},
      // A final boss that died before 7950: no hold there.
      {7900, true, true, true, false, false},
      // A mid-boss never made by 7650 is still tried, and the scroll waits for it.
      {7650, false, false, false, true, true},
      {7950, false, false, true, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.progress) + (r.listed ? " listed" : "") + (r.midBossDead ? " mid dead" : "") +
                 (r.cleared ? " cleared" : ""));
    const DistanceStep step = directDistance({.progress = r.progress,
                                              .midBossListed = r.listed,
                                              .midBossDestroyed = r.midBossDead,
                                              .stageCleared = r.cleared});
    EXPECT_EQ(step.makeMidBoss, r.makeMidBoss);
    EXPECT_EQ(step.hold, r.hold);
  }
}

class Stage6ObjectsTest : public ObjectCoreTest {
 protected:
  void SetUp() override {
    ObjectCoreTest::SetUp();
    midBossDestroyed = 0;
    stageCleared = 0;
    tileMap.scrolled = 0;
    resetStage6Spawner();
  }
  void TearDown() override {
    unlistBossMembers();
    midBossDestroyed = 0;
    stageCleared = 0;
    resetStage6Spawner();
    stageScript = StageScript{};
    ObjectCoreTest::TearDown();
  }
  StageBuild profile() const override { return kStage6; }

  // Fills the target table, leaving `free` entries; the fillers, for freeing later.
  static std::vector<Dummy*> fillTable(int32_t free) {
    std::vector<Dummy*> fillers;
    int32_t used = 0;
    for (Target* t : targetTable.slots) used += t != nullptr;
    for (int32_t n = used; n < kTargetSlots - free; ++n) {
      fillers.push_back(new Dummy(-500, -500));
      EXPECT_NE(targetTable.add(fillers.back()), 0);
    }
    return fillers;
  }
  template <class T>
  static std::vector<T*> listed() {
    std::vector<T*> found;
    for (GameObject* o : objectList.slots)
      if (auto* t = dynamic_cast<T*>(o)) found.push_back(t);
    return found;
  }
  static void script(std::initializer_list<SpawnRecord> records) {
    stageScript.records = records;
    stageScript.count = static_cast<int32_t>(records.size());
    stageScript.next = 0;
  }
  static void spawnAt(int32_t progress) { stageScript.spawnDue(progress, kStage6SpawnLead, spawnStage6Object); }
};

TEST_F(Stage6ObjectsTest, RecordsComeDue20LinesAheadAndTypesThatMakeNothingAreStillPassed) {
  script({{.type = 9, .x = 100, .trigger = 300},
          {.type = 13, .x = 100, .trigger = 310},
          {.type = -1, .x = 100, .trigger = 320},
          {.type = 12, .x = 100, .trigger = 321}});
  spawnAt(279);
  EXPECT_EQ(stageScript.next, 0);
  spawnAt(300);
  EXPECT_EQ(stageScript.next, 3);
  EXPECT_TRUE(listed<GameObject>().empty());
  spawnAt(301);
  EXPECT_EQ(stageScript.next, 4);
  ASSERT_EQ(listed<FinalBoss>().size(), 1U);
  EXPECT_FALSE(bossPending());
}

TEST_F(Stage6ObjectsTest, AFinalBossWithoutASlotIsPendingAndMadeOnceASlotFrees) {
  script({{.type = 12, .x = 0, .trigger = 300}, {.type = 9, .x = 0, .trigger = 400}});
  std::vector<Dummy*> fillers = fillTable(0);
  spawnAt(300);
  EXPECT_EQ(stageScript.next, 1);
  EXPECT_TRUE(bossPending());
  EXPECT_TRUE(listed<FinalBoss>().empty());
  // The later records come due as ever, and the boss is tried every frame.
  spawnAt(400);
  EXPECT_EQ(stageScript.next, 2);
  retryPendingBoss();
  EXPECT_TRUE(bossPending());
  // The boss needs three entries, its own and its two pods'.
  for (int32_t freed = 1; freed <= 3; ++freed) {
    targetTable.remove(fillers.back());
    delete fillers.back();
    fillers.pop_back();
    retryPendingBoss();
    EXPECT_EQ(bossPending(), freed < 3);
  }
  ASSERT_EQ(listed<FinalBoss>().size(), 1U);
  EXPECT_EQ(listed<FinalBoss>()[0]->x, 160);
  EXPECT_EQ(listed<FinalBoss>()[0]->y, -53);
  // Once made, never again.
  retryPendingBoss();
  EXPECT_EQ(listed<FinalBoss>().size(), 1U);
}

TEST_F(Stage6ObjectsTest, TheMidBossPlacesItselfAmongTheHighSlotsOrIsNotMadeAtAll) {
  std::vector<Dummy*> fillers = fillTable(0);
  EXPECT_EQ(spawn<MidBoss>(), nullptr);
  targetTable.remove(fillers.back());
  delete fillers.back();
  MidBoss* boss = spawn<MidBoss>();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->x, 168);
  EXPECT_EQ(boss->y, -53);
  EXPECT_EQ(boss->hitPoints, 15000);
  EXPECT_GE(slotOf(boss), 250);
}

TEST_F(Stage6ObjectsTest, TheMidBossComesDownThenWandersAndItsDeathIsTheHoldsEnd) {
  MidBoss* boss = spawn<MidBoss>();
  ASSERT_NE(boss, nullptr);
  int32_t lowest = boss->y;
  for (int n = 0; n < 1000; ++n) {
    const int32_t before = boss->y;
    objectList.runFrame();
    EXPECT_LE(std::abs(boss->y - before), 1);
    if (before < 50) {
      EXPECT_GE(boss->y, before);
    }
    lowest = std::max(lowest, boss->y);
  }
  EXPECT_GE(lowest, 50);
  EXPECT_LT(lowest, 120);
  EXPECT_EQ(midBossDestroyed, 0);
  boss->hit(15000);
  objectList.runFrame();
  EXPECT_EQ(midBossDestroyed, 1);
  EXPECT_TRUE(listed<MidBoss>().empty());
  EXPECT_EQ(stageCleared, 0);
}

TEST_F(Stage6ObjectsTest, TheFinalBossMovesOnlyWithTheScrollAndItsDeathClearsTheStage) {
  FinalBoss* boss = spawn<FinalBoss>();
  ASSERT_NE(boss, nullptr);
  tileMap.scrolled = 1;
  for (int n = 0; n < 130; ++n) objectList.runFrame();
  EXPECT_EQ(boss->y, -53 + 130);
  EXPECT_EQ(boss->x, 160);
  tileMap.scrolled = 0;
  for (int n = 0; n < 50; ++n) objectList.runFrame();
  EXPECT_EQ(boss->y, 77);
  // At 1000 hit points it does not burn yet; a hit that takes the rest kills it.
  boss->hit(39000);
  objectList.runFrame();
  EXPECT_EQ(stageCleared, 0);
  boss->hit(1000);
  objectList.runFrame();
  EXPECT_EQ(stageCleared, 1);
  EXPECT_TRUE(listed<FinalBoss>().empty());
  EXPECT_EQ(midBossDestroyed, 0);
}

}  // namespace
