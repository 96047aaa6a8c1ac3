// Stage 5's hover boss: its arrival and hover, how hits on the hull reach its parts, the parts'
// schedules and fire, taking parts apart, its death, and a boss made with too few table entries.
#include <algorithm>

#include "engine/back_buffer.h"
#include "engine/stage_flow.h"
#include "engine/tile_map.h"
#include "tests/unit/stage5_support.h"

namespace {

class HoverBossTest : public Stage5EnemyTest {
 protected:
  void SetUp() override {
    Stage5EnemyTest::SetUp();
    stageProgress = 6000;
    stageCleared = 0;
  }
  void TearDown() override {
    stageProgress = 0;
    stageCleared = 0;
    Stage5EnemyTest::TearDown();
  }

  // A boss already standing at (168, 45), its arrival over.
  static HoverBoss* standingBoss() {
    HoverBoss* boss = spawn<HoverBoss>();
    for (int32_t n = 0; n < 49; ++n) boss->update();
    return boss;
  }

  static void takeApart(Target& part) {
    part.hitPoints = 0;
    destroyBossPart(part);
  }
};

TEST_F(HoverBossTest, ItSinksFromAbove53To45In49FramesCarryingItsParts) {
  HoverBoss* boss = spawn<HoverBoss>();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->x, 168);
  EXPECT_EQ(boss->y, -53);
  EXPECT_EQ(slotOf(boss), 250);
  EXPECT_EQ(targetTable.slots[0], boss);
  for (int32_t n = 1; n <= 49; ++n) boss->update();
  EXPECT_EQ(boss->y, 45);
  EXPECT_EQ(boss->core.y, 42);
  EXPECT_EQ(boss->pods[0].x, 134);
  EXPECT_EQ(boss->pods[3].y, 55);
  EXPECT_EQ(boss->leftCannon.x, 113);
  EXPECT_EQ(boss->rightCannon.y, 33);
  // The fins shivered along: after an odd count of frames they stand a pixel up.
  EXPECT_EQ(boss->leftFin.y, 45 + 59 - 1);
  // Nothing of the boss casts a shadow.
  for (const GameObject* part : {static_cast<GameObject*>(boss), static_cast<GameObject*>(&boss->core),
                                 static_cast<GameObject*>(&boss->pods[1]), static_cast<GameObject*>(&boss->leftFin)})
    EXPECT_FALSE(part->castsShadow());
}

TEST_F(HoverBossTest, HitsOnTheHullGoToTheFirstLivingPartInTurn) {
  enum Part { pod0, pod1, pod2, pod3, left, right, core, hull };
  const struct {
    std::vector<Part> gone;
    Part takes;
  } cases[] = {{{}, pod2},
               {{pod2}, pod3},
               {{pod2, pod3}, pod0},
               {{pod2, pod3, pod0}, pod1},
               {{pod0, pod1, pod2, pod3}, core},
               {{pod0, pod1, pod2, pod3, left}, core},
               {{pod0, pod1, pod2, pod3, left, right}, hull},
               {{pod0, pod1, pod2, pod3, core}, hull}};
  for (const auto& c : cases) {
    HoverBoss* boss = standingBoss();
    Target* parts[] = {&boss->pods[0],    &boss->pods[1],     &boss->pods[2], &boss->pods[3],
                       &boss->leftCannon, &boss->rightCannon, &boss->core,    boss};
    for (Part p : c.gone) takeApart(*parts[p]);
    int32_t before[8];
    for (int32_t k = 0; k < 8; ++k) before[k] = parts[k]->hitPoints;
    boss->hit(100);
    for (int32_t k = 0; k < 8; ++k)
      EXPECT_EQ(parts[k]->hitPoints, before[k] - (k == c.takes ? 100 : 0)) << "part " << k << ", " << c.takes;
    boss->die();
    stageCleared = 0;
    dropEffects();
  }
}

TEST_F(HoverBossTest, APartHitPastZeroStopsAtZeroAndIsTakenApartNextFrame) {
  HoverBoss* boss = standingBoss();
  boss->pods[2].hitPoints = 1;
  boss->hit(51);
  EXPECT_EQ(boss->pods[2].hitPoints, 0);
  EXPECT_EQ(boss->pods[2].flash, 1);
  EXPECT_TRUE(inTable(&boss->pods[2]));
  boss->update();
  EXPECT_EQ(boss->pods[2].hitPoints, -1);
  EXPECT_FALSE(inTable(&boss->pods[2]));
  EXPECT_EQ(slotOf(&boss->pods[2]), -1);
  const std::vector<ExplosionB*> blasts = listed<ExplosionB>();
  ASSERT_EQ(blasts.size(), 1U);
  EXPECT_EQ(blasts[0]->vy, 4);
  EXPECT_EQ(listed<DebrisChunk>().size(), 4U);
  // Taken apart, it ignores hits; the next shot on the hull goes to pod 3.
  boss->pods[2].hit(100);
  EXPECT_EQ(boss->pods[2].hitPoints, -1);
  boss->hit(100);
  EXPECT_EQ(boss->pods[3].hitPoints, 4900);
  // The core clamps too, without a flash.
  boss->core.hitPoints = 10;
  boss->core.hit(50);
  EXPECT_EQ(boss->core.hitPoints, 0);
}

TEST_F(HoverBossTest, ItsPartsAreTriggeredOnTheirSchedules) {
  HoverBoss* boss = spawn<HoverBoss>();
  std::vector<int32_t> bursts, volleys, cores;
  constexpr int32_t kCannonsGoneAt = 3000;
  for (int32_t n = 1; n <= 4700; ++n) {
    if (n == kCannonsGoneAt) {
      takeApart(boss->leftCannon);
      takeApart(boss->rightCannon);
    }
    boss->update();
    if (boss->pods[2].burstCount == 1) bursts.push_back(n);
    EXPECT_EQ(boss->pods[2].burstCount, boss->pods[3].burstCount);
    if (boss->leftCannon.fireRequest == 1) volleys.push_back(n);
    if (boss->core.step == 1) cores.push_back(n);
    boss->pods[2].burstCount = boss->pods[3].burstCount = 0;
    boss->leftCannon.fireRequest = boss->rightCannon.fireRequest = 0;
    boss->core.setAnimStep(0);
    // It hovers between its bounds.
    if (n >= 49) {
      EXPECT_GE(boss->y, 30);
      EXPECT_LE(boss->y, 101);
    }
  }
  std::vector<int32_t> wantBursts, wantVolleys, wantCores;
  for (int32_t n = 100; n <= 4700; n += 100) wantBursts.push_back(n);
  for (int32_t n = 50; n < kCannonsGoneAt; ++n)
    if (n % 150 == 0 || n % 155 == 0) wantVolleys.push_back(n);
  for (int32_t n = 300; n < kCannonsGoneAt; n += 300) wantCores.push_back(n);
  for (int32_t n = kCannonsGoneAt; n <= 4700; ++n)
    if (n % 200 == 0) wantCores.push_back(n);
  EXPECT_EQ(bursts, wantBursts);
  EXPECT_EQ(volleys, wantVolleys);
  EXPECT_EQ(cores, wantCores);
}

TEST_F(HoverBossTest, APodBurstsSixShotsFromItsOffsetsFiveFramesApart) {
  HoverBoss* boss = standingBoss();
  HoverBossPod& pod = boss->pods[2];
  pod.burstCount = 1;
  std::vector<std::pair<int32_t, int32_t>> shots;
  std::set<uint64_t> seen;
  for (int32_t k = 1; k <= 30; ++k) {
    pod.update();
    for (EnemyBullet* b : bullets())
      if (seen.insert(b->serial).second) {
        shots.emplace_back(b->x - pod.x, b->y - pod.y);
        EXPECT_EQ(b->vx, 0);
        EXPECT_EQ(b->vy, 4);
      }
  }
  EXPECT_EQ(pod.burstCount, 0);
  EXPECT_EQ(shots, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {-7, 7}, {7, 7}, {-7, 14}, {7, 14}, {0, 21}}));
}

TEST_F(HoverBossTest, WithNoShipTheCoreClosesAtOnceAndTheCannonsDropTheirRequest) {
  HoverBoss* boss = standingBoss();
  boss->core.setAnimStep(10);
  boss->core.openFrames = 40;
  boss->core.update();
  EXPECT_EQ(boss->core.step, 14);
  EXPECT_EQ(boss->core.openFrames, 0);
  boss->leftCannon.fireRequest = boss->rightCannon.fireRequest = 1;
  boss->leftCannon.update();
  boss->rightCannon.update();
  EXPECT_EQ(boss->leftCannon.fireRequest, 0);
  EXPECT_EQ(boss->rightCannon.fireRequest, 0);
  EXPECT_TRUE(bullets().empty());
}

TEST_F(HoverBossTest, APartStandingOnItsShipFiresStraightDown) {
  HoverBoss* boss = standingBoss();
  const DirectionStep down = directionStep(12);
  player1 = shipAt(1, boss->core.x, boss->core.y);
  boss->core.setAnimStep(10);
  boss->core.update();
  ASSERT_EQ(bullets().size(), 1U);
  EXPECT_EQ(bullets()[0]->vx, 2 * down.dx);
  EXPECT_EQ(bullets()[0]->vy, 2 * down.dy);
  dropBullets();
  for (HoverBossCannon* cannon :
       {static_cast<HoverBossCannon*>(&boss->leftCannon), static_cast<HoverBossCannon*>(&boss->rightCannon)}) {
    player1->setPosition(cannon->x, cannon->y);
    cannon->fireRequest = 1;
    cannon->update();
    const std::vector<EnemyBullet*> column = bullets();
    ASSERT_EQ(column.size(), 4U);
    for (EnemyBullet* b : column) {
      EXPECT_EQ(b->vx, 2 * down.dx);
      EXPECT_EQ(b->vy, 2 * down.dy);
    }
    dropBullets();
  }
}

TEST_F(HoverBossTest, ItsDeathClearsTheStageOnceAndLeavesNoPartBehind) {
  HoverBoss* boss = standingBoss();
  for (HoverBossPod& pod : boss->pods) pod.hitPoints = 0;
  boss->core.hitPoints = 0;
  boss->update();
  boss->hitPoints = 50;
  const std::vector<uint8_t> groundBefore(viewRing, viewRing + sizeof viewRing);
  boss->hit(100);
  EXPECT_EQ(stageCleared, 1);
  EXPECT_TRUE(listed<HoverBoss>().empty());
  for (const Target* t : targetTable.slots) EXPECT_EQ(t, nullptr);
  for (GameObject* o : objectList.slots)
    EXPECT_TRUE(o == nullptr || dynamic_cast<Explosion*>(o) || dynamic_cast<DebrisChunk*>(o) ||
                dynamic_cast<DriftSpark*>(o) || dynamic_cast<Particle*>(o) || dynamic_cast<Shrapnel*>(o));
  // The craters are in the ground.
  EXPECT_FALSE(std::equal(groundBefore.begin(), groundBefore.end(), viewRing));
  // The list runs on over what is left without reaching the boss.
  stageCleared = 0;
  objectList.runFrame();
  EXPECT_EQ(stageCleared, 0);
}

// A shot in the list pass that strikes the hull for its last hit points: from the shots' slots
// (100-199), or from above the parts (a homing missile), the pass goes on over the freed slots;
// the bomb walks the table afresh for each slot.
TEST_F(HoverBossTest, TheHullDestroyedInTheListPassLeavesNothingForThePassToReach) {
  enum Killer { shot, missile, bomb };
  for (const Killer killer : {shot, missile, bomb}) {
    HoverBoss* boss = standingBoss();
    for (HoverBossPod& pod : boss->pods) takeApart(pod);
    takeApart(boss->core);
    boss->hitPoints = 10;
    auto* striker = new Probe(boss->x, boss->y + 30);
    striker->onUpdate = [killer](Probe& p) {
      if (killer == bomb) {
        for (int32_t k = 0; k < kTargetSlots; ++k)
          if (Target* t = targetTable.slots[k]; t && t->collidesWith(p)) t->hit(10);
      } else if (Target* t = targetTable.findHit(p)) {
        t->hit(10);
      }
    };
    ASSERT_NE(objectList.addFrom(killer == missile ? 10 : 100, striker), 0);
    objectList.runFrame();
    EXPECT_EQ(stageCleared, 1);
    EXPECT_TRUE(listed<HoverBoss>().empty());
    for (const Target* t : targetTable.slots) EXPECT_EQ(t, nullptr);
    objectList.runFrame();
    objectList.remove(striker);
    delete striker;
    dropEffects();
    stageCleared = 0;
  }
}

TEST_F(HoverBossTest, WithFewTableEntriesTheBossIsMadeAndItsUnlistedPartsPlayOn) {
  for (int32_t free = 1; free <= 7; ++free) {
    fillTargetTable();
    int32_t freed = 0;
    for (Target*& slot : targetTable.slots)
      if (freed < free && slot) {
        Target* dummy = slot;
        targetTable.remove(dummy);
        delete dummy;
        ++freed;
      }
    HoverBoss* boss = spawn<HoverBoss>();
    ASSERT_NE(boss, nullptr) << free;
    EXPECT_TRUE(inTable(boss));
    // The parts take what is left in their order: core, pods 3, 2, 0, 1, the cannons.
    const Target* order[] = {&boss->core,    &boss->pods[3],    &boss->pods[2],    &boss->pods[0],
                             &boss->pods[1], &boss->leftCannon, &boss->rightCannon};
    for (int32_t k = 0; k < 7; ++k) EXPECT_EQ(inTable(order[k]), k < free - 1) << free << " part " << k;
    // An unlisted pod is routed to and taken apart all the same.
    boss->hit(5000);
    EXPECT_EQ(boss->pods[2].hitPoints, 0);
    boss->update();
    EXPECT_EQ(boss->pods[2].hitPoints, -1);
    boss->die();
    stageCleared = 0;
    dropEffects();
    emptyTargetTable();
  }
}

// Made at progress 6000 the hull's top reaches ring line 3; retried six frames later it starts
// above the buffer. It draws nothing outside the buffer and shows the same rows of the view.
TEST_F(HoverBossTest, ABossMadeLateDrawsTheSameVisibleRowsAndNothingOutsideTheBuffer) {
  HoverBoss* boss = spawn<HoverBoss>();
  std::vector<std::vector<uint8_t>> views;
  for (const int32_t line : {23, 17}) {
    std::memset(viewRing, 0, sizeof viewRing);
    scrollLine = line;
    pointAtScrollLine();
    boss->draw();
    const uint8_t* row0 = viewOrigin + kViewCorner;
    views.emplace_back(row0, row0 + static_cast<ptrdiff_t>(kViewRows) * kViewLineBytes);
  }
  EXPECT_EQ(views[0], views[1]);
  // Its lowest rows are on view: something was drawn there.
  EXPECT_NE(std::count(views[1].begin(), views[1].end(), 0), static_cast<ptrdiff_t>(views[1].size()));
}

TEST_F(HoverBossTest, ABossThatFindsNoTableEntryTouchesNothing) {
  fillTargetTable();
  Target* before[kTargetSlots];
  std::copy(std::begin(targetTable.slots), std::end(targetTable.slots), before);
  EXPECT_EQ(spawn<HoverBoss>(), nullptr);
  EXPECT_TRUE(std::equal(std::begin(before), std::end(before), targetTable.slots));
  EXPECT_TRUE(listed<HoverBoss>().empty());
}

}  // namespace
