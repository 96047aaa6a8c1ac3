// The attract stage's enemies under the title's profile: what each script type creates, the
// diver's fall, the shutters' cycles and the hits they ignore, the standing turret, the hatches
// and their covers, every death, full lists and a full table, and the whole script flown.
#include "frames/attract.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include "enemies/aimed_shooter.h"
#include "enemies/ground_turret.h"
#include "enemies/gunship.h"
#include "enemies/sliding_gunner.h"
#include "enemies/tracking_diver.h"
#include "engine/stage_script.h"
#include "formats/attract_vocabulary.h"
#include "tests/unit/enemy_test_support.h"
#include "title/attract_art.h"
#include "title/attract_diver.h"
#include "title/attract_ground.h"
#include "title/attract_hatch.h"
#include "title/title.h"
#include "tools/files/output_file.h"
#include "tools/script/script_text.h"

namespace {

namespace fa = frames::attract;

class AttractTest : public ObjectCoreTest {
 protected:
  StageBuild profile() const override { return kTitle; }
  void SetUp() override {
    ObjectCoreTest::SetUp();
    installEnemyArt(kTitleEnemyArt);
    std::memset(backgroundRing, 0, sizeof backgroundRing);
    pointAtScrollLine();
  }
  // A turret's head is part of it: unlisted here, it goes when the fixture deletes the base.
  void TearDown() override {
    for (TurretHead* head : listed<TurretHead>()) objectList.remove(head);
    for (SlidingGunner* g : listed<SlidingGunner>()) objectList.remove(&g->gun);
    ObjectCoreTest::TearDown();
  }
  static void frames(int32_t count) {
    for (int32_t i = 0; i < count; ++i) objectList.runFrame();
  }
  // Object-list slots first … last taken by far-away probes (the tear-down deletes them).
  static void fillSlots(int32_t first, int32_t last) {
    for (int32_t slot = first; slot <= last; ++slot)
      if (!objectList.slots[slot]) objectList.slots[slot] = new Probe(-500, -500);
  }
  // Whether the ground under playfield point (x, y) was stamped.
  static bool stamped(int32_t x, int32_t y) {
    return backgroundRing[static_cast<ptrdiff_t>(scrollLine + y) * kPlayfieldWidth + x] != 0;
  }
};

// Every type the script may hold, and what it creates at (x, −20); the rest are passed over.
TEST_F(AttractTest, EachTypeCreatesItsClassOrNothing) {
  struct Case {
    int32_t type;
    const std::type_info* made;  // null: nothing
  };
  const Case cases[] = {
      {-1, nullptr},
      {attract_type::kAcceleratingDiver, &typeid(AcceleratingDiver)},
      {1, nullptr},
      {attract_type::kSlidingGunner, &typeid(SlidingGunner)},
      {attract_type::kAimedShooter, &typeid(AimedShooter)},
      {attract_type::kGunship, &typeid(Gunship)},
      {attract_type::kTrackingDiver, &typeid(TrackingDiver)},
      {attract_type::kGroundTargetA, &typeid(GroundTargetA)},
      {attract_type::kOpeningGroundTarget, &typeid(OpeningGroundTarget)},
      {attract_type::kTurretLook0, &typeid(GroundTurret)},
      {attract_type::kTurretLook3, &typeid(GroundTurret)},
      {attract_type::kGroundTargetB, &typeid(GroundTargetB)},
      {attract_type::kTurretHatchA, &typeid(TurretHatch)},
      {attract_type::kTurretHatchB, &typeid(TurretHatch)},
      {attract_type::kSmallGroundTarget, &typeid(SmallGroundTarget)},
      {16, nullptr},
      {1000000, nullptr},
  };
  for (const Case& c : cases) {
    createAttractObject({c.type, 140, 500});
    std::vector<GameObject*> made;
    for (GameObject* o : objectList.slots)
      if (o && !dynamic_cast<TurretHead*>(o) && !dynamic_cast<HatchCover*>(o)) made.push_back(o);
    if (!c.made) {
      EXPECT_TRUE(made.empty()) << c.type;
    } else {
      ASSERT_EQ(made.size(), 1u) << c.type;
      EXPECT_EQ(typeid(*made[0]), *c.made) << c.type;
      EXPECT_EQ(made[0]->x, 140);
      EXPECT_EQ(made[0]->y, -20);
    }
    for (TurretHead* head : listed<TurretHead>()) objectList.remove(head);
    initTargetTable();
    for (GameObject*& slot : objectList.slots) {
      GameObject* object = slot;
      slot = nullptr;
      delete object;
    }
  }
  // The turret looks go by type.
  createAttractObject({attract_type::kTurretLook2, 140, 500});
  ASSERT_EQ(listed<GroundTurret>().size(), 1u);
  EXPECT_EQ(listed<GroundTurret>()[0]->look, 2);
  EXPECT_EQ(listed<GroundTurret>()[0]->animation, fa::turretLook2);
}

// A record with trigger t comes due at progress t − 20; the first frame (progress 201) takes
// every record up to 221 in file order; passed-over types are consumed all the same.
TEST_F(AttractTest, RecordsComeDueTwentyLinesAhead) {
  StageScript script;
  script.records = {{0, 100, 221}, {16, 50, 221}, {6, 60, 221},  {-1, 70, 221},
                    {1, 80, 222},  {12, 90, 222}, {15, 110, 300}};
  script.count = static_cast<int32_t>(script.records.size());
  script.spawnDue(201, kAttractSpawnLead, createAttractObject);
  EXPECT_EQ(script.next, 4);
  ASSERT_EQ(listed<AcceleratingDiver>().size(), 1u);
  ASSERT_EQ(listed<GroundTargetA>().size(), 1u);
  // File order: the diver listed in the air layer, the target in the ground layer, in turn.
  EXPECT_LT(slotOf(listed<AcceleratingDiver>()[0]), slotOf(listed<GroundTargetA>()[0]));
  EXPECT_EQ(targetTable.slots[0], listed<AcceleratingDiver>()[0]);
  EXPECT_EQ(targetTable.slots[1], listed<GroundTargetA>()[0]);
  script.spawnDue(202, kAttractSpawnLead, createAttractObject);
  EXPECT_EQ(script.next, 6);
  EXPECT_EQ(listed<GroundTargetB>().size(), 1u);
  script.spawnDue(279, kAttractSpawnLead, createAttractObject);
  EXPECT_TRUE(listed<SmallGroundTarget>().empty());
  script.spawnDue(280, kAttractSpawnLead, createAttractObject);
  EXPECT_EQ(listed<SmallGroundTarget>().size(), 1u);
  // Made after the frame's pass: nothing has moved until the next frame.
  EXPECT_EQ(listed<SmallGroundTarget>()[0]->y, -20);
  frames(1);
  EXPECT_EQ(listed<SmallGroundTarget>()[0]->y, -19);
}

TEST_F(AttractTest, TheDiverFallsEverFasterAndLeavesBelow) {
  AcceleratingDiver* diver = spawn<AcceleratingDiver>(150, -20);
  ASSERT_NE(diver, nullptr);
  EXPECT_EQ(diver->hitPoints, 100);
  EXPECT_TRUE(diver->castsShadow());
  const struct {
    int32_t frames;
    int32_t y;
  } checkpoints[] = {{19, 18}, {39, 78}, {59, 158}, {71, 218}};
  int32_t run = 0;
  for (const auto& c : checkpoints) {
    frames(c.frames - run);
    run = c.frames;
    ASSERT_EQ(listed<AcceleratingDiver>().size(), 1u) << c.frames;
    EXPECT_EQ(diver->y, c.y) << c.frames;
    EXPECT_EQ(diver->x, 150);
  }
  // Its 72nd frame takes it to 223, past the area's bottom.
  frames(1);
  EXPECT_TRUE(listed<AcceleratingDiver>().empty());
  EXPECT_TRUE(objectList.empty());
}

TEST_F(AttractTest, AShotDownDiverBlastsOnAtItsSpeed) {
  AcceleratingDiver* diver = spawn<AcceleratingDiver>(150, -20);
  frames(25);  // falling 3 a frame: its own speed is 1
  const int32_t x = diver->x, y = diver->y;
  diver->hit(60);
  EXPECT_EQ(listed<AcceleratingDiver>().size(), 1u);
  diver->hit(40);
  EXPECT_TRUE(listed<AcceleratingDiver>().empty());
  EXPECT_FALSE(inTable(diver));
  EXPECT_EQ(listed<DebrisChunk>().size(), 5u);
  EXPECT_EQ(listed<WobbleSpark>().size(), 10u);
  const std::vector<ExplosionA*> blasts = listed<ExplosionA>();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->x, x);
  EXPECT_EQ(blasts[0]->y, y);
  EXPECT_EQ(blasts[0]->vx, 0);
  EXPECT_EQ(blasts[0]->vy, 3);
}

// How long each shutter ignores every hit, and what it leaves when it dies.
TEST_F(AttractTest, ShuttersIgnoreHitsUntilOpenAndDieIntoCraters) {
  struct Case {
    const char* name;
    int32_t type;
    int32_t shutFrames;  // frames after its spawn that it still ignores hits
    int32_t hitPoints;
    size_t bursts;
    bool smallDeath;
    const Frame* crater;
    int32_t craterDropY;
  };
  const Case cases[] = {
      {"target A: step 0, 21 frames", attract_type::kGroundTargetA, 20, 100, 2, false, &fa::craterA, 0},
      {"target B: step 0, 31 frames", attract_type::kGroundTargetB, 30, 100, 4, false, &fa::craterB, 0},
      {"opening target: until its shutter opens", attract_type::kOpeningGroundTarget, 82, 100, 3, false,
       &fa::craterOpening, 0},
      {"small target: until step 7", attract_type::kSmallGroundTarget, 42, 20, 0, true, &fa::craterSmall, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(backgroundRing, 0, sizeof backgroundRing);
    createAttractObject({c.type, 150, 500});
    auto* target = listed<ShutterTarget>().at(0);
    // Well inside the view, where the whole crater can be stamped.
    target->setPosition(150, 40);
    EXPECT_FALSE(target->castsShadow());
    EXPECT_GE(slotOf(target), 300);
    EXPECT_EQ(target->hitPoints, c.hitPoints);
    // The hits are not counted while it is shut, however hard.
    frames(c.shutFrames);
    target->hit(100000);
    EXPECT_EQ(target->hitPoints, c.hitPoints);
    frames(1);
    target->hit(c.hitPoints - 1);
    ASSERT_EQ(listed<ShutterTarget>().size(), 1u);
    const int32_t x = target->x, y = target->y;
    target->hit(1);
    EXPECT_TRUE(listed<ShutterTarget>().empty());
    EXPECT_FALSE(inTable(target));
    // A debris burst is a chunk, a drift spark, a particle and burning fragments.
    EXPECT_EQ(listed<DebrisChunk>().size(), c.bursts);
    EXPECT_EQ(listed<DriftSpark>().size(), c.bursts);
    EXPECT_EQ(listed<Particle>().size(), c.bursts);
    EXPECT_EQ(listed<ExplosionE>().size(), c.bursts);
    const std::vector<Medal5000*> medals = listed<Medal5000>();
    ASSERT_EQ(medals.size(), 1u);
    EXPECT_EQ(medals[0]->x, x);
    EXPECT_EQ(medals[0]->y, y);
    EXPECT_TRUE(stamped(x, y + c.craterDropY));
    EXPECT_FALSE(stamped(x, y + c.craterDropY + c.crater->box[1] - 1));
    if (c.smallDeath) {
      EXPECT_EQ(listed<WobbleSpark>().size(), 5u);
      const std::vector<ExplosionA*> blasts = listed<ExplosionA>();
      ASSERT_EQ(blasts.size(), 1u);
      EXPECT_EQ(blasts[0]->step, 5);
      EXPECT_EQ(blasts[0]->vy, 1);
      EXPECT_FALSE(blasts[0]->castsShadow());
    } else {
      const std::vector<ExplosionC*> blasts = listed<ExplosionC>();
      ASSERT_EQ(blasts.size(), 1u);
      EXPECT_EQ(blasts[0]->vy, 1);
      EXPECT_FALSE(blasts[0]->castsShadow());
    }
    dropEffects();
  }
}

// With every slot from 50 up taken, the deaths' explosions are not shown and nothing is
// written into them afterwards (the sanitizers would see it).
TEST_F(AttractTest, DeathsWithTheEffectLayersFull) {
  for (int32_t type :
       {attract_type::kGroundTargetA, attract_type::kGroundTargetB, attract_type::kOpeningGroundTarget,
        attract_type::kSmallGroundTarget, attract_type::kTurretLook0, attract_type::kAcceleratingDiver}) {
    SCOPED_TRACE(type);
    createAttractObject({type, 150, 500});
    Target* target = targetTable.slots[0];
    ASSERT_NE(target, nullptr);
    if (target->y < 0) frames(type == attract_type::kAcceleratingDiver ? 0 : 120);  // open, whichever it is
    target->setPosition(150, 100);
    if (auto* turret = dynamic_cast<GroundTurret*>(target)) turret->setAnimStep(1);
    fillSlots(50, kObjectSlots - 1);
    target->hit(1000);
    EXPECT_EQ(targetTable.slots[0], nullptr);
    EXPECT_TRUE(listed<Explosion>().empty());
    dropListed<Probe>();
  }
}

TEST_F(AttractTest, TargetAOpensAndShutsEverySixtySevenFrames) {
  GroundTargetA* target = spawn<GroundTargetA>(150, -20);
  std::vector<int32_t> shutFrames;
  for (int32_t frame = 1; frame <= 134; ++frame) {
    objectList.runFrame();
    if (target->step == 0) shutFrames.push_back(frame);
  }
  // Shut in frames 1-20 (its first 21 counting the one it was made in), 67-87 and 134.
  ASSERT_EQ(shutFrames.size(), 20u + 21u + 1u);
  EXPECT_EQ(shutFrames[19], 20);
  EXPECT_EQ(shutFrames[20], 67);
  EXPECT_EQ(shutFrames[40], 87);
  EXPECT_EQ(shutFrames[41], 134);
  EXPECT_EQ(target->y, -20 + 134);
}

TEST_F(AttractTest, GroundKindsLeaveBelowTheirLine) {
  GroundTargetB* target = spawn<GroundTargetB>(150, 219);
  frames(1);
  EXPECT_EQ(target->y, 220);
  EXPECT_EQ(listed<GroundTargetB>().size(), 1u);
  frames(1);
  EXPECT_TRUE(objectList.empty());
  EXPECT_FALSE(inTable(target));
}

// The standing turret: its head lies over it, facing down, never turning or firing; hits in
// the first step of its look are ignored; a hard hit takes head and base in one call.
TEST_F(AttractTest, TheStandingTurretShrugsOffItsFirstStepAndDiesInOneHardHit) {
  GroundTurret* turret = spawn<GroundTurret>(150, -20, 0);
  ASSERT_NE(turret, nullptr);
  EXPECT_GE(slotOf(&turret->head), 300);
  EXPECT_LT(slotOf(&turret->head), slotOf(turret));
  EXPECT_EQ(turret->head.frame, &fa::turretHead);
  frames(40);
  EXPECT_EQ(turret->head.frame, &fa::turretHead);
  EXPECT_EQ(turret->head.x, turret->x);
  EXPECT_EQ(turret->head.y, turret->y);
  EXPECT_TRUE(bullets().empty());
  // Look 0 crawls a pixel every second frame: step 0 in every other one.
  EXPECT_EQ(turret->y, -20 + 20);
  ASSERT_EQ(turret->step, 0);
  turret->hit(1000);
  EXPECT_EQ(turret->hitPoints, 150);
  EXPECT_EQ(turret->step, 0);
  frames(1);
  ASSERT_EQ(turret->step, 1);
  turret->setPosition(150, 100);
  const int32_t x = turret->x, y = turret->y;
  turret->hit(200);
  EXPECT_TRUE(listed<GroundTurret>().empty());
  EXPECT_TRUE(listed<TurretHead>().empty());
  EXPECT_EQ(listed<ExplosionD>().size(), 1u);
  EXPECT_EQ(listed<ExplosionC>().size(), 1u);
  EXPECT_EQ(listed<WobbleSpark>().size(), 5u);
  const std::vector<Medal10000*> medals = listed<Medal10000>();
  ASSERT_EQ(medals.size(), 1u);
  EXPECT_EQ(medals[0]->x, x);
  EXPECT_TRUE(stamped(x, y));
}

TEST_F(AttractTest, StandingTurretsRideTheirLooks) {
  struct Case {
    int32_t look;
    int32_t dx, dy;  // after 40 frames
  };
  // Look 0: 1 every second frame; 1: 3 every two; 2 and 3: 1 down a frame, and 1 sideways every
  // second frame after their first 11.
  const Case cases[] = {{0, 0, 20}, {1, 0, 60}, {2, -15, 40}, {3, 15, 40}};
  for (const Case& c : cases) {
    GroundTurret* turret = spawn<GroundTurret>(150, -20, c.look);
    ASSERT_NE(turret, nullptr);
    frames(40);
    EXPECT_EQ(turret->x, 150 + c.dx) << c.look;
    EXPECT_EQ(turret->y, -20 + c.dy) << c.look;
    objectList.remove(&turret->head);
    removeEnemy(turret);
  }
  EXPECT_EQ(spawn<GroundTurret>(150, -20, 4), nullptr);
  EXPECT_TRUE(objectList.empty());
}

// The standing turret leaves past x −50 … 370 and y −50 … 220.
TEST_F(AttractTest, StandingTurretsLeaveTheWiderArea) {
  const struct {
    int32_t x, y;
    bool stays;
  } cases[] = {{-50, 100, true}, {-51, 100, false}, {370, 100, true}, {371, 100, false},
               {150, -50, true}, {150, -51, false}, {150, 220, true}, {150, 221, false}};
  for (const auto& c : cases) {
    GroundTurret* turret = spawn<GroundTurret>(c.x, c.y, 1);
    ASSERT_NE(turret, nullptr);
    turret->setAnimated(0);
    frames(1);
    EXPECT_EQ(listed<GroundTurret>().size(), c.stays ? 1u : 0u) << c.x << ", " << c.y;
    EXPECT_EQ(listed<TurretHead>().size(), c.stays ? 1u : 0u);
    if (c.stays) {
      objectList.remove(&turret->head);
      removeEnemy(turret);
    }
  }
}

// A base that cannot register takes its head out again: no head is left listed without its
// turret, whether the table is full or the one free slot from 300 went to the head.
TEST_F(AttractTest, ATurretIsMadeWholeOrNotAtAll) {
  fillTargetTable();
  const auto before = listSnapshot();
  EXPECT_EQ(spawn<GroundTurret>(150, 60, 0), nullptr);
  EXPECT_EQ(listSnapshot(), before);
  emptyTargetTable();
  fillSlots(300, 398);
  const auto crowded = listSnapshot();
  EXPECT_EQ(spawn<GroundTurret>(150, 60, 2), nullptr);
  EXPECT_EQ(listSnapshot(), crowded);
  frames(3);
}

// A hatch opens every 112 frames, releasing a turret beside it at y 1, 113 and 225; the last is
// removed by its own first update, never drawn. Hatch and cover leave past y 230.
TEST_F(AttractTest, HatchesReleaseTurretsAtEachOpening) {
  for (HatchSide side : {HatchSide::a, HatchSide::b}) {
    TurretHatch* hatch = spawn<TurretHatch>(150, -20, side);
    ASSERT_NE(hatch, nullptr);
    EXPECT_GE(slotOf(hatch), 250);
    const std::vector<HatchCover*> covers = listed<HatchCover>();
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_EQ(covers[0]->frame, side == HatchSide::a ? &fa::cover0 : &fa::cover1);
    EXPECT_GT(slotOf(covers[0]), slotOf(hatch));
    std::vector<int32_t> releases;
    int32_t frame = 0;
    while (++frame < 260 && !listed<TurretHatch>().empty()) {
      // Nothing but the hatch makes objects here: a new serial is a turret let out.
      const uint64_t before = GameObject::nextSerial();
      objectList.runFrame();
      if (GameObject::nextSerial() == before) continue;
      ASSERT_EQ(listed<TurretHatch>().size(), 1u);
      releases.push_back(hatch->y);
      const std::vector<GroundTurret*> turrets = listed<GroundTurret>();
      if (hatch->y > 220) {
        // Made below the ground kinds' line: its first update, in this same pass, took it away.
        EXPECT_TRUE(turrets.empty());
        continue;
      }
      ASSERT_FALSE(turrets.empty());
      GroundTurret* newest = turrets[0];
      for (GroundTurret* t : turrets)
        if (t->serial > newest->serial) newest = t;
      EXPECT_EQ(newest->x, side == HatchSide::a ? 154 : 146);
      EXPECT_EQ(newest->look, side == HatchSide::a ? 2 : 3);
      EXPECT_GT(slotOf(newest), slotOf(hatch));
    }
    EXPECT_EQ(releases, (std::vector<int32_t>{1, 113, 225}));
    // Past y 230 in its 251st frame, the cover with it.
    EXPECT_EQ(frame, 252);
    EXPECT_TRUE(listed<HatchCover>().empty());
    EXPECT_TRUE(objectList.empty());
  }
}

// A hatch that finds no slot is not made, and makes no cover; a cover that finds none is freed
// at once, its hatch going on alone.
TEST_F(AttractTest, HatchesAndCoversAreListedOrNotKept) {
  fillSlots(250, 269);
  TurretHatch* hatch = spawn<TurretHatch>(150, -20, HatchSide::a);
  ASSERT_NE(hatch, nullptr);
  EXPECT_EQ(slotOf(hatch), 270);
  ASSERT_EQ(listed<HatchCover>().size(), 1u);
  EXPECT_EQ(slotOf(listed<HatchCover>()[0]), 271);
  dropListed<TurretHatch, HatchCover, Probe>();

  fillSlots(270, 399);
  hatch = spawn<TurretHatch>(150, -20, HatchSide::b);
  ASSERT_NE(hatch, nullptr);
  EXPECT_EQ(slotOf(hatch), 250);
  EXPECT_TRUE(listed<HatchCover>().empty());
  frames(2);
  dropListed<TurretHatch, Probe>();

  fillSlots(250, 399);
  EXPECT_EQ(spawn<TurretHatch>(150, -20, HatchSide::a), nullptr);
  EXPECT_TRUE(listed<HatchCover>().empty());
}

// Every kind gives null with the table full, leaving the list as it was.
TEST_F(AttractTest, AFullTableMakesNothing) {
  fillTargetTable();
  const auto before = listSnapshot();
  EXPECT_EQ(spawn<AcceleratingDiver>(150, -20), nullptr);
  EXPECT_EQ(spawn<GroundTargetA>(150, -20), nullptr);
  EXPECT_EQ(spawn<GroundTargetB>(150, -20), nullptr);
  EXPECT_EQ(spawn<OpeningGroundTarget>(150, -20), nullptr);
  EXPECT_EQ(spawn<SmallGroundTarget>(150, -20), nullptr);
  EXPECT_EQ(spawn<GroundTurret>(150, -20, 1), nullptr);
  EXPECT_EQ(listSnapshot(), before);
}

// The attract script flown from the first frame to 8000 without a ship: every record comes due,
// every object lives out its life, and the table is never full.
TEST_F(AttractTest, TheWholeScriptNeverFillsTheTable) {
  std::vector<uint8_t> text;
  std::string why;
  ASSERT_TRUE(readWholeFile(std::string(PELK_DATA_DIR) + "/stage11.txt", text, why)) << why;
  StageScript script;
  ASSERT_TRUE(compileScriptText(std::string(text.begin(), text.end()), *scriptStage(1), script.records, why)) << why;
  script.count = static_cast<int32_t>(script.records.size());
  int32_t most = 0;
  for (int32_t progress = 201; progress <= 8000; ++progress) {
    objectList.runFrame();
    script.spawnDue(progress, kAttractSpawnLead, createAttractObject);
    int32_t registered = 0;
    for (const Target* t : targetTable.slots) registered += t ? 1 : 0;
    most = std::max(most, registered);
  }
  EXPECT_EQ(script.next, script.count);
  EXPECT_LT(most, kTargetSlots);
  EXPECT_GT(most, 4);
  frames(400);
  EXPECT_TRUE(listed<Target>().empty());
}

}  // namespace
