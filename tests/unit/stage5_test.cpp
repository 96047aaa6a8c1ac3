// Stage 5's frame pieces: the spawner's table, the boss's landmark that nothing can step over,
// the still stage from 7500 and the minimal hull.
#include "sortie5/stage5.h"

#include "enemies/burst_shooter.h"
#include "enemies/ground_turret.h"
#include "enemies/gunner.h"
#include "enemies/gunship.h"
#include "enemies/six_point_turret.h"
#include "enemies/tracking_diver.h"
#include "enemies/tracking_turret.h"
#include "engine/stage_flow.h"
#include "engine/stage_script.h"
#include "frames/playfield.h"
#include "sortie5/hover_boss.h"
#include "sortie5/stage5_art.h"
#include "sortie5/stage5_spawner.h"
#include "sortie5/swoop_fighter.h"
#include "stage/loop_steps.h"
#include "stage/start_up.h"
#include "tests/unit/playfield_support.h"
#include "tests/unit/stage5_support.h"

namespace {

class Stage5Test : public PlayfieldTest {
 protected:
  StageBuild profile() const override { return kStage5; }
  void SetUp() override {
    PlayfieldTest::SetUp();
    installEnemyArt(kStage5EnemyArt);
    stageCleared = 0;
    stageScript = {};
    loadFixtureMap(14);
    tileMap.fillScreen();
  }
  void TearDown() override {
    stageScript = {};
    stageCleared = 0;
    unlistOwnedMembers();
    PlayfieldTest::TearDown();
  }
  // The main loop's frame from the spawner on: the script's due records, the boss's landmark,
  // the scroll or the still frame.
  void loopFrame(Stage5Run& run) {
    stageScript.spawnDue(stageProgress, kStage5SpawnLead, spawnStage5Object);
    hoverBossStep(run);
    stage5Frame();
  }
  void scrollTo(int32_t progress) {
    while (stageProgress < progress) tileMap.scrollFrameBy(std::min(progress - stageProgress, 100));
  }
};

// Types −1 … 13: each of 0 … 12 makes its enemy at the record's x and y −20 (the side sweeper
// chooses its own place: x 150 brings it in from the left; the rising burst shooter starts at
// y 220, below the view); the types outside the table make nothing and touch nothing.
TEST_F(Stage5Test, TheSpawnerMakesEveryTypeOfItsTableAndPassesOverTheRest) {
  const auto one = [](auto* found, int32_t x, int32_t y) {
    EXPECT_EQ(found->x, x);
    EXPECT_EQ(found->y, y);
    EXPECT_TRUE(inTable(found));
  };
  for (int32_t type = -1; type <= 13; ++type) {
    spawnStage5Object({type, 150, 1000});
    switch (type) {
      case 0:
        ASSERT_EQ(listed<Gunner>().size(), 1U);
        one(listed<Gunner>()[0], 150, kStage5SpawnY);
        break;
      case 1:
        ASSERT_EQ(listed<SideSweeper>().size(), 1U);
        one(listed<SideSweeper>()[0], -20, listed<SideSweeper>()[0]->y);
        listed<SideSweeper>()[0]->leave();
        break;
      case 2:
        ASSERT_EQ(listed<SwoopFighter>().size(), 1U);
        one(listed<SwoopFighter>()[0], 150, kStage5SpawnY);
        break;
      case 3:
      case 4: {
        ASSERT_EQ(listed<BurstShooter>().size(), 1U);
        BurstShooter* b = listed<BurstShooter>()[0];
        one(b, 150, type == 3 ? kStage5SpawnY : kStage5RisingSpawnY);
        EXPECT_EQ(b->variant, type - 3);
        break;
      }
      case 12:
        ASSERT_EQ(listed<Gunship>().size(), 1U);
        one(listed<Gunship>()[0], 150, kStage5SpawnY);
        break;
      case 5:
        ASSERT_EQ(listed<TrackingDiver>().size(), 1U);
        one(listed<TrackingDiver>()[0], 150, kStage5SpawnY);
        break;
      case 6:
        ASSERT_EQ(listed<SixPointTurret>().size(), 1U);
        one(listed<SixPointTurret>()[0], 150, kStage5SpawnY);
        break;
      case 7:
        ASSERT_EQ(listed<TrackingTurret>().size(), 1U);
        one(listed<TrackingTurret>()[0], 150, kStage5SpawnY);
        break;
      case 8:
      case 9:
      case 10:
      case 11: {
        ASSERT_EQ(listed<GroundTurret>().size(), 1U);
        GroundTurret* t = listed<GroundTurret>()[0];
        one(t, 150, kStage5SpawnY);
        EXPECT_EQ(t->look, type - 8);
        objectList.remove(&t->head);
        break;
      }
      default:
        break;
    }
    emptyTargetTable();
    EXPECT_TRUE(objectList.empty()) << "type " << type;
  }
}

// Records with equal triggers come due together, in file order, and run in the frame that
// spawns them: the gunner has moved once when the frame is shown.
TEST_F(Stage5Test, DueRecordsSpawnInFileOrderAndRunInTheirOwnFrame) {
  scrollTo(1000);
  stageScript.records = {{0, 40, 1010}, {5, 90, 1020}, {0, 200, 1020}, {0, 300, 1021}};
  stageScript.count = 4;
  Stage5Run run;
  loopFrame(run);
  EXPECT_EQ(stageScript.next, 3) << "due at 1000 + 20: the first three";
  const std::vector<Gunner*> gunners = listed<Gunner>();
  ASSERT_EQ(gunners.size(), 2U);
  // Listed from slot 200 in the order they were made.
  EXPECT_EQ(gunners[0]->x, 40);
  EXPECT_EQ(gunners[1]->x, 200);
  for (const Gunner* g : gunners) EXPECT_GT(g->y, kStage5SpawnY) << "it ran in the frame it was made";
  loopFrame(run);
  EXPECT_EQ(stageScript.next, 4);
}

// The intro scrolls two lines a frame for 81 frames: the loop starts at progress 362, and every
// record up to trigger 382 comes in its first frame.
TEST_F(Stage5Test, TheLoopStartsAt362AndItsFirstFrameSpawnsEverythingTo382) {
  installStageSigns(kStage5Program.art.signs);
  Stage5Run run;
  runStageIntro(run);
  EXPECT_EQ(stageProgress, 362);
  EXPECT_TRUE(objectList.empty()) << "the banner has gone";
  stageScript.records = {{0, 40, 383}, {0, 100, 382}, {0, 160, 300}};
  std::stable_sort(stageScript.records.begin(), stageScript.records.end(),
                   [](const SpawnRecord& a, const SpawnRecord& b) { return a.trigger < b.trigger; });
  stageScript.count = 3;
  loopFrame(run);
  EXPECT_EQ(stageScript.next, 2);
  EXPECT_EQ(listed<Gunner>().size(), 2U);
}

// The boss comes once, in the frame that starts at 6000, after the spawner and before the
// scroll; at 5999 it has not.
TEST_F(Stage5Test, TheBossComesOnceInTheFrameThatStartsAt6000) {
  scrollTo(5999);
  Stage5Run run;
  loopFrame(run);
  EXPECT_TRUE(listed<HoverBoss>().empty());
  EXPECT_EQ(stageProgress, 6000);
  loopFrame(run);
  std::vector<HoverBoss*> bosses = listed<HoverBoss>();
  ASSERT_EQ(bosses.size(), 1U);
  EXPECT_TRUE(run.bossListed);
  EXPECT_EQ(bosses[0]->x, 168);
  EXPECT_EQ(bosses[0]->y, -53 + 2) << "made before the frame, it sank once in it";
  EXPECT_EQ(targetTable.slots[0], bosses[0]);
  for (int i = 0; i < 48; ++i) loopFrame(run);
  bosses = listed<HoverBoss>();
  ASSERT_EQ(bosses.size(), 1U);
  EXPECT_EQ(bosses[0]->y, -53 + 2 * 49) << "it sinks for 49 frames, then hovers";
  for (int i = 0; i < 12; ++i) loopFrame(run);
  EXPECT_EQ(listed<HoverBoss>().size(), 1U);
}

// What once stepped over the boss for good: a pause taken in the frame at 6000 (its one frame
// scrolls a line), a full target table, or the list full from slot 250. Each time the boss comes
// in the first frame after the way is free, exactly once.
TEST_F(Stage5Test, NeitherAPauseNorAFullTableOrListStepsOverTheBoss) {
  {
    scrollTo(6000);
    Stage5Run run;
    stage5Frame();  // the pause's one frame
    EXPECT_EQ(stageProgress, 6001);
    loopFrame(run);
    EXPECT_EQ(listed<HoverBoss>().size(), 1U);
  }
  TearDown();
  SetUp();
  {
    scrollTo(6000);
    Stage5Run run;
    fillTargetTable();
    for (int i = 0; i < 3; ++i) {
      loopFrame(run);
      EXPECT_TRUE(listed<HoverBoss>().empty());
    }
    Target* freed = targetTable.slots[17];
    targetTable.remove(freed);
    delete freed;
    loopFrame(run);
    EXPECT_EQ(listed<HoverBoss>().size(), 1U);
    loopFrame(run);
    EXPECT_EQ(listed<HoverBoss>().size(), 1U);
  }
  TearDown();
  SetUp();
  {
    scrollTo(6000);
    Stage5Run run;
    std::vector<Probe*> fillers;
    for (int32_t slot = 250; slot < kObjectSlots; ++slot) {
      auto* p = new Probe(-500, -500);
      ASSERT_EQ(objectList.addFrom(slot, p), slot);
      fillers.push_back(p);
    }
    loopFrame(run);
    EXPECT_TRUE(listed<HoverBoss>().empty());
    EXPECT_FALSE(run.bossListed);
    for (const Target* t : targetTable.slots) EXPECT_EQ(t, nullptr) << "a failed boss leaves the table as it was";
    objectList.remove(fillers[40]);
    delete fillers[40];
    loopFrame(run);
    EXPECT_EQ(listed<HoverBoss>().size(), 1U);
    loopFrame(run);
    EXPECT_EQ(listed<HoverBoss>().size(), 1U);
  }
}

// From 7500 the map stands: the progress, the scroll line and the ground ring stay for 100
// frames, pauses included, while the objects move; records up to 7520 are spawned, none after.
TEST_F(Stage5Test, FromStillProgressTheStageStandsAndLaterRecordsNeverComeDue) {
  scrollTo(7499);
  stageScript.records = {{0, 100, 7519}, {0, 160, 7520}, {0, 220, 7521}};
  stageScript.count = 3;
  Stage5Run run;
  run.bossListed = true;
  loopFrame(run);
  ASSERT_EQ(stageProgress, kStillProgress);
  const int32_t line = scrollLine;
  const std::vector<uint8_t> ground(std::begin(backgroundRing), std::end(backgroundRing));
  EXPECT_EQ(stageScript.next, 1) << "7519 is due at 7499";
  auto* walker = new Probe(100, 100);
  walker->onUpdate = [](Probe& p) { p.moveBy(1, 0); };
  objectList.add(walker);
  for (int frame = 0; frame < 100; ++frame) {
    if (frame % 10 == 3)
      stage5Frame();  // a pause's one frame
    else
      loopFrame(run);
    ASSERT_EQ(stageProgress, kStillProgress);
    ASSERT_EQ(scrollLine, line);
    ASSERT_TRUE(std::equal(ground.begin(), ground.end(), backgroundRing)) << "frame " << frame;
  }
  EXPECT_EQ(stageScript.next, 2) << "7520 is due at 7500; 7521 never comes due";
  EXPECT_EQ(walker->x, 100 + 100) << "the objects went on moving";
}

// Every frame of play draws the shadows: a ship's lies on the ground below and to the right of
// it, two entries darker, on the picture shown; the restore takes it away with the ship.
TEST_F(Stage5Test, AShipCastsItsShadowOnTheGround) {
  Player* ship = touchableShip(1, &frames::playfield::craft48, 120, 80);
  stage5Frame();
  int inShadow = 0;
  for (int32_t y = 80; y < 140; ++y)
    for (int32_t x = 120; x < 180; ++x)
      inShadow += screenPixel(x - cameraX, y) == static_cast<uint8_t>(groundPixel(x, y) + 2);
  EXPECT_GT(inShadow, 100);
  EXPECT_EQ(viewPixel(150, 110), groundPixel(150, 110));
  objectList.remove(ship);
  player1 = nullptr;
  delete ship;
}

// Hits on the hull go to its parts first; with the pods and the core taken apart the hull takes
// them and, destroyed, clears the stage and leaves the table and the list with every part.
TEST_F(Stage5Test, TheDestroyedHullClearsTheStage) {
  HoverBoss* boss = spawn<HoverBoss>();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->hitPoints, 10000);
  EXPECT_FALSE(boss->castsShadow());
  boss->hit(4000);
  objectList.runFrame();
  EXPECT_EQ(boss->hitPoints, 10000);
  EXPECT_EQ(boss->pods[2].hitPoints, 1000);
  for (HoverBossPod& pod : boss->pods) pod.hitPoints = 0;
  boss->core.hitPoints = 0;
  objectList.runFrame();
  EXPECT_EQ(stageCleared, 0);
  boss->hit(10000);
  objectList.runFrame();
  EXPECT_EQ(stageCleared, 1);
  EXPECT_TRUE(listed<HoverBoss>().empty());
  for (const Target* t : targetTable.slots) EXPECT_EQ(t, nullptr);
}

}  // namespace
