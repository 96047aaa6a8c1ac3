// Stage 2's ground: scenery, structures, vehicles and the shared ground turret, run through the
// object list frame by frame.
#include "sortie2/ground_enemies.h"

#include <fstream>
#include <iterator>
#include <set>
#include <typeinfo>

#include "enemies/ground_turret.h"
#include "enemies/gunship.h"
#include "engine/tile_map.h"
#include "frames/stage2ground.h"
#include "sortie2/droppers.h"
#include "sortie2/stage2_spawner.h"
#include "tests/unit/enemy_test_support.h"
#include "tools/script/script_text.h"

namespace {

class GroundEnemyTest : public ObjectCoreTest {
 protected:
  void SetUp() override {
    ObjectCoreTest::SetUp();
    tileMap.scrolled = 0;
  }
  void TearDown() override {
    tileMap.scrolled = 0;
    ObjectCoreTest::TearDown();
  }
};

TEST_F(GroundEnemyTest, StructuresAndVehiclesRideTheGround) {
  for (int32_t lines : {0, 1, 48}) {
    tileMap.scrolled = lines;
    spawnStage2Object({13, 100, 8100});
    spawnStage2Object({10, 150, 8100});
    auto* structure = listed<GroundStructure>().at(0);
    auto* vehicle = listed<GroundVehicle>().at(0);
    objectList.runFrame();
    EXPECT_EQ(structure->y, -40 + lines) << lines;
    EXPECT_EQ(vehicle->y, -20 + lines) << lines;  // resting in its first step
    // Once it rushes, its own 10 pixels come on top of the ground's.
    vehicle->setAnimStep(7);
    const int32_t before = vehicle->y;
    objectList.runFrame();
    EXPECT_EQ(vehicle->y, before + 10 + lines) << lines;
    removeEnemy(structure);
    removeEnemy(vehicle);
  }
}

TEST_F(GroundEnemyTest, AStructuresVariantGivesItsFrameAndItsLayer) {
  const struct {
    int32_t type, variant, slot;
    bool slotTaken;
  } cases[] = {{13, 2, 350, false}, {13, 2, 351, true}, {38, 27, 375, false}};
  for (const auto& c : cases) {
    Probe blocker;
    if (c.slotTaken) objectList.slots[350] = &blocker;
    spawnStage2Object({c.type, 120, 8100});
    auto* s = listed<GroundStructure>().at(0);
    EXPECT_EQ(s->variant, c.variant);
    EXPECT_EQ(s->frame, structureFrame(c.variant));
    EXPECT_EQ(s->y, -40);
    EXPECT_EQ(slotOf(s), c.slot);
    if (c.slotTaken) objectList.slots[350] = nullptr;
    removeEnemy(s);
  }
  EXPECT_EQ(structureFrame(1), nullptr);
  EXPECT_EQ(structureFrame(28), nullptr);
}

TEST_F(GroundEnemyTest, ALowerVariantIsDrawnOverAHigherOne) {
  // Two structures on the same spot: the one of lower variant covers the middle pixel.
  GroundStructure* high = spawn<GroundStructure>(100, 100, 27);
  objectList.runFrame();
  const uint8_t highAlone = viewPixel(100, 100);
  GroundStructure* low = spawn<GroundStructure>(100, 100, 2);
  std::memset(viewRing, 0, sizeof viewRing);
  objectList.runFrame();
  const uint8_t both = viewPixel(100, 100);
  removeEnemy(high);
  std::memset(viewRing, 0, sizeof viewRing);
  objectList.runFrame();
  EXPECT_EQ(both, viewPixel(100, 100));
  EXPECT_NE(both, highAlone);
  removeEnemy(low);
}

TEST_F(GroundEnemyTest, ACreatureThatFindsNoPlaceIsNotKept) {
  // Every target type with the table full, and scenery with the list full: nothing is listed
  // and, under the leak checker, nothing is left behind.
  fillTargetTable();
  const auto before = listSnapshot();
  for (int32_t type : {4, 5, 10, 13, 25, 38, 39}) spawnStage2Object({type, 120, 12700});
  EXPECT_EQ(listSnapshot(), before);
  EXPECT_EQ(spawn<GroundStructure>(120, -40, 2), nullptr);
  Probe filler;
  for (int32_t i = 300; i < kObjectSlots; ++i)
    if (!objectList.slots[i]) objectList.slots[i] = &filler;
  EXPECT_EQ(spawn<Scenery>(120, -20), nullptr);
  for (GameObject*& slot : objectList.slots)
    if (slot == &filler) slot = nullptr;
}

TEST_F(GroundEnemyTest, SceneryDriftsDownAndLeavesOffTheArea) {
  spawnStage2Object({2, 120, 8100});
  auto* gull = listed<Scenery>().at(0);
  EXPECT_GE(slotOf(gull), 300);
  objectList.runFrame();
  EXPECT_EQ(gull->y, -18);
  gull->setPosition(120, 219);
  objectList.runFrame();
  EXPECT_TRUE(listed<Scenery>().empty());
}

TEST_F(GroundEnemyTest, AStructureDiesInFourBlasts) {
  GroundStructure* s = spawn<GroundStructure>(100, 80, 5);
  s->hit(699);
  EXPECT_EQ(listed<GameObject>().size(), 1U);  // nothing but the structure yet
  s->hit(1);
  EXPECT_TRUE(listed<GroundStructure>().empty());
  EXPECT_EQ(listed<DebrisChunk>().size(), 5U);
  // One blast sinking with the ground on the spot, three still ones scattered around it.
  int32_t sinking = 0;
  const std::vector<ExplosionC*> blasts = listed<ExplosionC>();
  ASSERT_EQ(blasts.size(), 4U);
  for (const ExplosionC* b : blasts) {
    EXPECT_LE(std::abs(b->x - 100), 10);
    EXPECT_LE(std::abs(b->y - 80), 10);
    EXPECT_EQ(b->vx, 0);
    if (b->vy == 1) {
      ++sinking;
      EXPECT_EQ(b->x, 100);
      EXPECT_EQ(b->y, 80);
    } else {
      EXPECT_EQ(b->vy, 0);
    }
  }
  EXPECT_EQ(sinking, 1);
}

class GroundTurretTest : public GroundEnemyTest {
 protected:
  // A head is part of its turret: unlisted here, it goes when the fixture deletes the base.
  void TearDown() override {
    for (TurretHead* head : listed<TurretHead>()) objectList.remove(head);
    GroundEnemyTest::TearDown();
  }
  GroundTurret* turret(int32_t x, int32_t y) {
    GroundTurret* t = spawn<GroundTurret>(x, y);
    EXPECT_NE(t, nullptr);
    return t;
  }
  // Runs the list while holding the base still; true when a bullet appeared in this frame.
  bool frameHeld(GroundTurret* t, int32_t x, int32_t y) {
    const size_t before = bullets().size();
    t->setPosition(x, y);
    t->head.setPosition(x, y);
    objectList.runFrame();
    return bullets().size() > before;
  }
};

TEST_F(GroundTurretTest, TheHeadStartsOnItsBasePointingRight) {
  GroundTurret* t = turret(120, 60);
  EXPECT_EQ(t->head.x, 120);
  EXPECT_EQ(t->head.y, 60);
  EXPECT_EQ(t->head.frame, &frames::stage2ground::head6);
  EXPECT_EQ(slotOf(&t->head), 240);
  EXPECT_GE(slotOf(t), 300);
  // Right on top of its player it does not turn, and still has a frame to draw.
  player1 = presentShip(1);
  player1->setPosition(120, 60);
  objectList.runFrame();
  EXPECT_EQ(t->head.frame, &frames::stage2ground::head6);
}

TEST_F(GroundTurretTest, TheHeadTurnsEveryThirdFrameAndFiresWhenSettled) {
  GroundTurret* t = turret(120, 60);
  // No player: it turns toward straight down, one step every third frame.
  std::vector<int32_t> directions;
  for (int32_t frame = 1; frame <= 18; ++frame) {
    EXPECT_FALSE(frameHeld(t, 120, 60));
    directions.push_back(t->head.direction);
    if (frame % 3 == 0) {
      EXPECT_EQ(t->head.shotCounter, 0) << "a turn starts the count again";
    }
  }
  EXPECT_EQ(directions, (std::vector<int32_t>{6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10, 10, 11, 11, 11, 12}));
  // Settled: the shot leaves on the 31st update after the last turn, straight down.
  int32_t firedOn = 0;
  for (int32_t update = 1; update <= 31 && !firedOn; ++update)
    if (frameHeld(t, 120, 60)) firedOn = update;
  EXPECT_EQ(firedOn, 31);
  ASSERT_EQ(bullets().size(), 1U);
  const EnemyBullet* shot = bullets()[0];
  EXPECT_EQ(shot->vx, 0);
  EXPECT_EQ(shot->vy, 3);
  EXPECT_EQ(shot->x, 120);
  EXPECT_EQ(shot->y, 75);  // listed below the head: it first moves next frame
}

TEST_F(GroundTurretTest, ASettledHeadAimsAtItsPlayerAndKeepsToTheWindow) {
  // The player straight to the left: direction 18, the shot leaving 15 pixels left of the head,
  // which must still lie in the window (cameraX 32).
  const struct {
    int32_t baseX;
    bool fires;
  } cases[] = {{120, true}, {47, true}, {46, false}};
  player1 = presentShip(1);
  for (const auto& c : cases) {
    GroundTurret* t = turret(c.baseX, 60);
    t->head.direction = 18;
    player1->setPosition(c.baseX - 60, 60);
    bool fired = false;
    for (int32_t update = 1; update <= 31; ++update) {
      fired = frameHeld(t, c.baseX, 60);
      if (update < 31) {
        ASSERT_FALSE(fired) << update;
      }
    }
    EXPECT_EQ(t->head.direction, 18);
    EXPECT_EQ(fired, c.fires) << c.baseX;
    if (fired) {
      EXPECT_EQ(bullets()[0]->vx, -3);
      EXPECT_EQ(bullets()[0]->vy, 0);
      EXPECT_EQ(bullets()[0]->x, c.baseX - 15);
    }
    clearEnemyBullets();
    objectList.remove(&t->head);
    removeEnemy(t);
  }
}

TEST_F(GroundTurretTest, HardHitsTakeTheHeadFirst) {
  const struct {
    std::vector<int32_t> hits;
    bool headLeft;
    bool destroyed;
    int32_t hitPointsLeft;
  } cases[] = {
      {{60}, false, false, 90}, {{160}, false, false, -10}, {{160, 1}, false, true, 0}, {{40}, true, false, 110}};
  for (const auto& c : cases) {
    GroundTurret* t = turret(120, 60);
    for (int32_t damage : c.hits) t->hit(damage);
    if (c.destroyed) {
      EXPECT_TRUE(listed<GroundTurret>().empty());
      EXPECT_TRUE(listed<TurretHead>().empty());
      EXPECT_EQ(listed<ExplosionC>().size(), 1U);
      dropEffects();
      continue;
    }
    EXPECT_EQ(t->hitPoints, c.hitPointsLeft);
    EXPECT_EQ(slotOf(&t->head) >= 0, c.headLeft);
    EXPECT_EQ(t->headAlive != 0, c.headLeft);
    if (!c.headLeft) {
      const std::vector<ExplosionD*> blasts = listed<ExplosionD>();
      ASSERT_EQ(blasts.size(), 1U);
      EXPECT_EQ(blasts[0]->vy, 1);
      // Headless, it fires no more.
      for (int32_t frame = 0; frame < 70; ++frame) frameHeld(t, 120, 60);
      EXPECT_TRUE(bullets().empty());
    }
    objectList.remove(&t->head);
    removeEnemy(t);
    dropEffects();
  }
}

TEST_F(GroundTurretTest, ADestroyedTurretLeavesACraterInTheGround) {
  const struct {
    int32_t y;
    bool stamped;
  } cases[] = {{14, false}, {15, true}, {184, true}, {185, false}};
  const Frame& crater = frames::stage2ground::crater;
  for (const auto& c : cases) {
    std::memset(viewRing, 0, sizeof viewRing);
    std::memset(backgroundRing, 0, sizeof backgroundRing);
    pointAtScrollLine();
    GroundTurret* t = turret(120, c.y);
    t->hit(60);
    dropEffects();
    t->hit(90);
    const uint8_t* groundRow = backgroundRing + static_cast<ptrdiff_t>(scrollLine + c.y) * kPlayfieldWidth;
    EXPECT_EQ(groundRow[120] != 0, c.stamped) << c.y;
    if (c.stamped) {
      // Exactly the crater's rows: the one above its box stays clean ground.
      const uint8_t* above =
          backgroundRing + static_cast<ptrdiff_t>(scrollLine + c.y + crater.box[1] - 1) * kPlayfieldWidth;
      EXPECT_EQ(above[120], 0);
    }
    // Gone, leaving a medal and a blast sinking with the ground where it stood.
    EXPECT_TRUE(listed<GroundTurret>().empty());
    EXPECT_TRUE(listed<TurretHead>().empty());
    const std::vector<Medal10000*> medals = listed<Medal10000>();
    ASSERT_EQ(medals.size(), 1U);
    EXPECT_EQ(medals[0]->x, 120);
    EXPECT_EQ(medals[0]->y, c.y);
    const std::vector<ExplosionC*> blasts = listed<ExplosionC>();
    ASSERT_EQ(blasts.size(), 1U);
    EXPECT_EQ(blasts[0]->x, 120);
    EXPECT_EQ(blasts[0]->y, c.y);
    EXPECT_EQ(blasts[0]->vy, 1);
    dropEffects();
  }
}

TEST_F(GroundTurretTest, ATurretIsMadeWholeOrNotAtAll) {
  // The base cannot register: the head leaves the list again.
  fillTargetTable();
  const auto before = listSnapshot();
  EXPECT_EQ(spawn<GroundTurret>(120, 60), nullptr);
  EXPECT_EQ(listSnapshot(), before);
  // It scrolls off the bottom whole.
  emptyTargetTable();
  GroundTurret* t = turret(120, 219);
  for (int32_t frame = 0; frame < 4; ++frame) objectList.runFrame();
  EXPECT_TRUE(objectList.empty());
  (void)t;
}

}  // namespace

namespace {

// Both stage-2 scripts flown from the start of play to the boss, with no ships and a target
// shot now and then: every record comes due, every object lives out its life (or dies of the
// shots) without fault, and the boss finds its 16 table slots free.
TEST_F(GroundTurretTest, TheWholeStageComesAndGoesLeavingTheBossItsSlots) {
  for (const char* name : {"stage21.txt", "stage22.txt"}) {
    std::ifstream in(std::string(PELK_DATA_DIR) + "/" + name);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    StageScript script;
    std::string error;
    ASSERT_TRUE(compileScriptText(text, script.records, error)) << name << ": " << error;
    script.count = static_cast<int32_t>(script.records.size());
    dosSrand(7);
    int32_t progress = 8000 - kStage2SpawnLead;
    std::set<std::string> seen;
    for (int32_t frame = 0; progress < 14500; ++frame) {
      for (GameObject* o : objectList.slots)
        if (o) seen.insert(typeid(*o).name());
      // Full speed to 12560, then a line every second frame.
      tileMap.scrolled = progress < 12560 || frame % 2 == 0 ? 1 : 0;
      progress += tileMap.scrolled;
      script.spawnDue(progress, kStage2SpawnLead, spawnStage2Object);
      objectList.runFrame();
      if (frame % 7 == 0)
        for (Target* t : targetTable.slots)
          if (t && t->hitPoints >= 150) {  // the heavy ones: the small ones live their lives
            t->hit(50);
            break;
          }
    }
    EXPECT_EQ(script.next, script.count) << name;
    for (const char* kind : {typeid(GroundStructure).name(), typeid(GroundVehicle).name(), typeid(GroundTurret).name(),
                             typeid(Scenery).name(), typeid(Gunship).name(), typeid(PodLauncher).name(),
                             typeid(Pod).name(), typeid(MineLayer).name(), typeid(Mine).name()})
      EXPECT_TRUE(seen.count(kind)) << name << " never showed " << kind;
    int32_t free = 0;
    for (const Target* t : targetTable.slots) free += t == nullptr;
    EXPECT_GE(free, 16) << name;
    for (TurretHead* head : listed<TurretHead>()) objectList.remove(head);
    for (GameObject*& slot : objectList.slots)
      if (slot && slot != player1 && slot != player2) {
        GameObject* object = slot;
        objectList.remove(object);
        if (auto* t = dynamic_cast<Target*>(object)) targetTable.forget(t);
        if (auto* b = dynamic_cast<EnemyBullet*>(object)) enemyBulletSlots[b->listSlot] = 0;
        delete object;
      }
  }
}

}  // namespace
