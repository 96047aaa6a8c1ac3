// The ground turrets that stages 6 and 5 share, run through the object list frame by frame with
// their own frames and timings: the tracking turret's hatch, turn, aim and fire; the six-point
// turret's cycle and muzzles; the bunker that cannot be destroyed; their deaths; and the places
// they take in the list under each stage's profile.
#include <cstdlib>

#include "effects/explosions.h"
#include "effects/medals.h"
#include "effects/small_effects.h"
#include "enemies/enemy_art.h"
#include "enemies/six_point_turret.h"
#include "enemies/tracking_turret.h"
#include "engine/direction.h"
#include "engine/tile_map.h"
#include "frames/stage6turrets.h"
#include "sortie6/stage6_art.h"
#include "sortie6/stage6_spawner.h"
#include "tests/unit/enemy_test_support.h"

namespace {

namespace art = frames::stage6turrets;

const AnimStep* const kShots[kTrackingShotLooks] = {art::trackingShot0, art::trackingShot1, art::trackingShot2,
                                                    art::trackingShot3, art::trackingShot4, art::trackingShot5};

// Only the turrets' part of a program's record: the tests make no other enemy.
EnemyArt turretArt() {
  EnemyArt record{};
  record.trackingTurret = {art::trackingClosed, art::trackingOpen, kShots};
  record.sixPoint = {art::sixPointCycle, art::sixPointShot};
  return record;
}

constexpr int32_t kOpensAtUpdate = 79;

class TurretWorksTest : public ObjectCoreTest {
 protected:
  void SetUp() override {
    ObjectCoreTest::SetUp();
    installEnemyArt(turretArt());
    tileMap.scrolled = 0;
  }
  void TearDown() override {
    tileMap.scrolled = 0;
    ObjectCoreTest::TearDown();
  }
  StageBuild profile() const override { return kStage6; }

  // Runs the list for `frames` frames.
  static void run(int32_t frames) {
    for (int32_t k = 0; k < frames; ++k) objectList.runFrame();
  }

  // A tracking turret made at (x, y) and run until its hatch has opened.
  static TrackingTurret* openTurret(int32_t x, int32_t y) {
    TrackingTurret* turret = spawn<TrackingTurret>(x, y);
    if (turret) run(kOpensAtUpdate);
    return turret;
  }
};

// How many targets the table holds.
int32_t registered() {
  int32_t count = 0;
  for (const Target* t : targetTable.slots) count += t != nullptr;
  return count;
}

// The bullets made since the last call: new serials only.
class NewBullets {
 public:
  std::vector<EnemyBullet*> take() {
    std::vector<EnemyBullet*> fresh;
    for (EnemyBullet* b : bullets())
      if (b->serial >= next_) fresh.push_back(b);
    next_ = GameObject::nextSerial();
    return fresh;
  }

 private:
  uint64_t next_ = GameObject::nextSerial();
};

TEST_F(TurretWorksTest, ATrackingTurretIsArmouredUntilItsHatchHasOpened) {
  TrackingTurret* turret = spawn<TrackingTurret>(160, -20);
  ASSERT_TRUE(turret);
  EXPECT_EQ(turret->direction, 12);
  for (int32_t update = 1; update < kOpensAtUpdate; ++update) {
    objectList.runFrame();
    turret->hit(500);
    ASSERT_EQ(turret->hitPoints, 100) << update;
    ASSERT_EQ(turret->open, 0) << update;
    ASSERT_EQ(turret->animation, art::trackingClosed) << "no flash either, update " << update;
  }
  objectList.runFrame();
  EXPECT_EQ(turret->open, 1);
  EXPECT_EQ(turret->animation, art::trackingOpen);
  EXPECT_EQ(turret->step, 12) << "the barrel shows its direction";
  EXPECT_EQ(turret->y, -20 + kOpensAtUpdate) << "it rode down a pixel a frame";
  turret->hit(30);
  EXPECT_EQ(turret->hitPoints, 70);
  EXPECT_EQ(turret->step, 12 + 24) << "the flash of its direction";
  run(2);
  EXPECT_EQ(turret->step, 12);
}

// One step a frame toward the wanted direction, as the numbers compare; a ship right on the
// turret wants −1 and the barrel turns anyway.
TEST_F(TurretWorksTest, ATrackingTurretTurnsOneStepAFrameByTheTurnRule) {
  const struct {
    int32_t direction, wanted, turned;
  } cases[] = {{3, 15, 4}, {18, 6, 17},  {12, 0, 11}, {0, 23, 23}, {23, 1, 0},
               {6, 9, 7},  {12, -1, 11}, {0, -1, 23}, {23, -1, 0}, {20, 20, 20}};
  player1 = presentShip(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.direction << " wanting " << c.wanted);
    TrackingTurret* turret = openTurret(160, 20);
    ASSERT_TRUE(turret);
    turret->direction = c.direction;
    turret->setAnimStep(c.direction);
    // Where the ship must be when the turret, a pixel lower, aims in the update.
    const int32_t far = c.wanted < 0 ? 0 : 10;
    const DirectionStep s = c.wanted < 0 ? DirectionStep{0, 0} : directionStep(c.wanted);
    player1->setPosition(turret->x + far * s.dx, turret->y + 1 + far * s.dy);
    objectList.runFrame();
    EXPECT_EQ(turret->direction, c.turned);
    EXPECT_EQ(turret->step, c.turned);
    removeEnemy(turret);
  }
}

TEST_F(TurretWorksTest, ATrackingTurretWithItsShipOnItSpinsAndNeverFires) {
  player1 = presentShip(1);
  TrackingTurret* turret = openTurret(160, -20);
  ASSERT_TRUE(turret);
  NewBullets fired;
  fired.take();
  for (int32_t frame = 0; frame < 80; ++frame) {
    player1->setPosition(turret->x, turret->y + 1);
    const int32_t before = turret->direction;
    objectList.runFrame();
    ASSERT_NE(turret->direction, before) << frame;
  }
  EXPECT_TRUE(fired.take().empty());
}

// With no ship it aims down; held steady, it fires every 31 frames along the barrel from one
// step out, until it has passed y 170.
TEST_F(TurretWorksTest, ASteadyTrackingTurretFiresEvery31FramesWhileAbove170) {
  TrackingTurret* turret = openTurret(160, -20);
  ASSERT_TRUE(turret);
  NewBullets fired;
  fired.take();
  std::vector<int32_t> firedAt;
  for (int32_t update = kOpensAtUpdate + 1; update <= 240 && slotOf(turret) >= 0; ++update) {
    objectList.runFrame();
    for (EnemyBullet* b : fired.take()) {
      firedAt.push_back(update);
      EXPECT_EQ(b->x, turret->x);
      EXPECT_EQ(b->y, turret->y + 3);
      EXPECT_EQ(b->vx, 0);
      EXPECT_EQ(b->vy, 3);
      EXPECT_EQ(b->animation, kShots[0]);
    }
  }
  EXPECT_EQ(firedAt, (std::vector<int32_t>{110, 141, 172})) << "y 90, 121, 152; at 183 it holds fire";
}

TEST_F(TurretWorksTest, ATrackingTurretShootsAlongEachDirectionInItsLook) {
  player1 = presentShip(1);
  for (int32_t d : {3, 7, 16, 21}) {
    SCOPED_TRACE(d);
    TrackingTurret* turret = openTurret(160, -20);
    ASSERT_TRUE(turret);
    turret->direction = d;
    turret->setAnimStep(d);
    NewBullets fired;
    const DirectionStep s = directionStep(d);
    std::vector<EnemyBullet*> shots;
    for (int32_t frame = 0; frame < 31 && shots.empty(); ++frame) {
      player1->setPosition(turret->x + 40 * s.dx, turret->y + 1 + 40 * s.dy);
      objectList.runFrame();
      shots = fired.take();
    }
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->x, turret->x + s.dx);
    EXPECT_EQ(shots[0]->y, turret->y + s.dy);
    EXPECT_EQ(shots[0]->vx, s.dx);
    EXPECT_EQ(shots[0]->vy, s.dy);
    EXPECT_EQ(shots[0]->animation, kShots[trackingShotLook(d)]);
    removeEnemy(turret);
  }
}

TEST_F(TurretWorksTest, ATrackingTurretWatchesOneShipChosenAtItsMaking) {
  const struct {
    bool one, two;
    int32_t target;
  } cases[] = {{false, false, 0}, {true, false, 0}, {false, true, 1}};
  for (const auto& c : cases) {
    player1 = c.one ? presentShip(1) : nullptr;
    player2 = c.two ? presentShip(2) : nullptr;
    TrackingTurret* turret = spawn<TrackingTurret>(160, -20);
    ASSERT_TRUE(turret);
    EXPECT_EQ(turret->targetPlayer, c.target) << c.one << c.two;
    removeEnemy(turret);
    delete player1;
    delete player2;
    player1 = player2 = nullptr;
  }
  player1 = presentShip(1);
  player2 = presentShip(2);
  for (int32_t r : {0, 1}) {
    scriptRandom([&] { return dosRand() % 2 == r; });
    TrackingTurret* turret = spawn<TrackingTurret>(160, -20);
    ASSERT_TRUE(turret);
    EXPECT_EQ(turret->targetPlayer, r);
    removeEnemy(turret);
  }
}

// During a hold the six-point turrets stand on the ground; the tracking turret rides its table
// down regardless. Below 220 each leaves.
TEST_F(TurretWorksTest, TurretsKeepTheirGroundThroughAHoldAndLeaveBelow220) {
  for (int32_t lines : {0, 1}) {
    SCOPED_TRACE(lines);
    tileMap.scrolled = lines;
    TrackingTurret* tracking = spawn<TrackingTurret>(100, 200);
    SixPointTurret* six = spawn<SixPointTurret>(160, 200);
    SixPointBunker* bunker = spawn<SixPointBunker>(220, 200);
    ASSERT_TRUE(tracking && six && bunker);
    for (int32_t frame = 1; frame <= 20; ++frame) {
      objectList.runFrame();
      ASSERT_EQ(tracking->y, 200 + frame);
      ASSERT_EQ(six->y, 200 + lines * frame);
      ASSERT_EQ(bunker->y, 200 + lines * frame);
    }
    objectList.runFrame();
    EXPECT_EQ(listed<TrackingTurret>().size(), 0u) << "at 221";
    EXPECT_EQ(listed<SixPointTurret>().size(), 2u * (1 - lines)) << "the six-point pair stays while the map holds";
    EXPECT_EQ(registered(), 2 * (1 - lines)) << "only the six-point pair, while the map holds";
    for (Target* t : targetTable.slots)
      if (t) removeEnemy(t);
  }
}

// Six shots on alternate frames from the muzzles in order, each aimed at the ship at one and a
// half times the direction's step, truncated toward zero; then the hatch closes.
TEST_F(TurretWorksTest, ASixPointTurretFiresSixAimedShotsFromItsMuzzlesInOrder) {
  player1 = presentShip(1);
  player1->setPosition(100, 150);
  SixPointTurret* turret = spawn<SixPointTurret>(160, 60);
  ASSERT_TRUE(turret);
  const struct { int32_t dx, dy; } muzzles[] = {{-5, -3}, {0, -3}, {5, -3}, {-5, 3}, {0, 3}, {5, 3}};
  NewBullets fired;
  run(51);
  EXPECT_EQ(turret->step, 11) << "open after 21 closed frames and 30 opening";
  EXPECT_TRUE(fired.take().empty());
  for (int32_t shot = 0; shot < 6; ++shot) {
    SCOPED_TRACE(shot);
    objectList.runFrame();
    const std::vector<EnemyBullet*> shots = fired.take();
    ASSERT_EQ(shots.size(), 1u);
    const int32_t fromX = 160 + muzzles[shot].dx, fromY = 60 + muzzles[shot].dy;
    const DirectionStep s = directionStep(aimDirection(fromX, fromY, 100, 150));
    EXPECT_EQ(shots[0]->x, fromX);
    EXPECT_EQ(shots[0]->y, fromY);
    EXPECT_EQ(shots[0]->vx, 3 * s.dx / 2);
    EXPECT_EQ(shots[0]->vy, 3 * s.dy / 2);
    EXPECT_EQ(shots[0]->animation, art::sixPointShot);
    for (int32_t v : {shots[0]->vx, shots[0]->vy}) EXPECT_NE(std::abs(v), 2) << "speeds 0, 1, 3 and 4 only";
    if (shot == 5) break;
    objectList.runFrame();
    EXPECT_TRUE(fired.take().empty()) << "odd frames are silent";
  }
  EXPECT_EQ(turret->step, 12) << "closing";
  EXPECT_EQ(turret->shotIndex, 0);
  EXPECT_EQ(turret->fireTick, 12);
  run(27 + 21 + 21 + 30);
  EXPECT_EQ(turret->step, 11) << "open again after closing, closed and opening";
  EXPECT_EQ(turret->fireTick, 13) << "its count goes on";
}

// With no ship it still works through its muzzles, drawing for a target on every shot.
TEST_F(TurretWorksTest, ASixPointTurretWithNoShipFiresNothingButWorksThroughItsMuzzles) {
  SixPointBunker* bunker = spawn<SixPointBunker>(160, 60);
  ASSERT_TRUE(bunker);
  NewBullets fired;
  dosSrand(7);
  run(60);
  EXPECT_EQ(bunker->shotIndex, 5);
  run(2);
  EXPECT_EQ(bunker->step, 12);
  EXPECT_EQ(bunker->shotIndex, 0);
  EXPECT_TRUE(fired.take().empty());
  const int next = dosRand();
  dosSrand(7);
  for (int draw = 0; draw < 6; ++draw) dosRand();
  EXPECT_EQ(next, dosRand()) << "six draws, one a shot";
}

// A muzzle right on its ship has no direction to aim by: the shot goes straight down.
TEST_F(TurretWorksTest, AMuzzleOnItsShipFiresStraightDown) {
  player2 = presentShip(2);
  player2->setPosition(160 - 5, 60 - 3);
  SixPointTurret* turret = spawn<SixPointTurret>(160, 60);
  ASSERT_TRUE(turret);
  NewBullets fired;
  run(52);
  const std::vector<EnemyBullet*> shots = fired.take();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->vx, 0);
  EXPECT_EQ(shots[0]->vy, 4);
}

TEST_F(TurretWorksTest, ASixPointTurretDiesWithAMedalAndABlastFallingWithTheGround) {
  SixPointTurret* turret = spawn<SixPointTurret>(160, 60);
  ASSERT_TRUE(turret);
  turret->hit(99);
  EXPECT_EQ(turret->hitPoints, 1);
  EXPECT_EQ(turret->step, 0) << "no flash";
  turret->hit(1);
  EXPECT_TRUE(listed<SixPointTurret>().empty());
  EXPECT_EQ(listed<Medal5000>().size(), 1u);
  const std::vector<ExplosionB*> blasts = listed<ExplosionB>();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->vx, 0);
  EXPECT_EQ(blasts[0]->vy, 2);
  EXPECT_EQ(listed<ExplosionE>().size(), 4u) << "four debris bursts";
  EXPECT_EQ(listed<DebrisChunk>().size(), 4u);
}

// The ground-fixed build makes its medal before it leaves the list: with every other slot from 250
// up taken, the medal finds none. (Stage 5's rider leaves first and its medal takes its slot.)
TEST_F(TurretWorksTest, ASixPointTurretMakesItsMedalBeforeItLeaves) {
  for (int32_t slot = 250; slot < kObjectSlots; ++slot)
    if (slot != 350) objectList.slots[slot] = new Probe(-500, -500);
  SixPointTurret* turret = spawn<SixPointTurret>(160, 60);
  ASSERT_NE(turret, nullptr);
  ASSERT_EQ(slotOf(turret), 350);
  turret->hit(100);
  EXPECT_TRUE(listed<SixPointTurret>().empty());
  EXPECT_TRUE(listed<Medal5000>().empty());
}

// Knocked out, the bunker smokes for 131 frames, immune, then starts its cycle over, whole.
TEST_F(TurretWorksTest, ABunkerKnockedOutSmokesImmuneAndStartsOver) {
  SixPointBunker* bunker = spawn<SixPointBunker>(160, 60);
  ASSERT_TRUE(bunker);
  bunker->hit(150);
  EXPECT_EQ(bunker->step, 22);
  EXPECT_EQ(bunker->hitPoints, 100);
  EXPECT_TRUE(listed<Medal>().empty());
  const std::vector<ExplosionB*> blasts = listed<ExplosionB>();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->vx, 0);
  EXPECT_EQ(blasts[0]->vy, 0);
  dropEffects();
  for (int32_t frame = 1; frame <= 131; ++frame) {
    objectList.runFrame();
    if (frame == 131) break;
    ASSERT_GE(bunker->step, 22) << frame;
    bunker->hit(1000);
    ASSERT_EQ(bunker->hitPoints, 100) << frame;
  }
  EXPECT_EQ(bunker->step, 0);
  EXPECT_TRUE(inTable(bunker));
  EXPECT_GE(slotOf(bunker), 0);
  EXPECT_TRUE(listed<Medal>().empty());
}

// Stage 6's script makes them at (x, −20), in stage 6's look.
TEST_F(TurretWorksTest, StageSixsScriptMakesEachTurretAtItsRecordsX) {
  installEnemyArt(kStage6EnemyArt);
  spawnStage6Object({.type = 5, .x = 60, .trigger = 400});
  spawnStage6Object({.type = 10, .x = 160, .trigger = 400});
  spawnStage6Object({.type = 11, .x = 260, .trigger = 400});
  const std::vector<SixPointTurret*> six = listed<SixPointTurret>();
  const std::vector<TrackingTurret*> tracking = listed<TrackingTurret>();
  const std::vector<SixPointBunker*> bunkers = listed<SixPointBunker>();
  ASSERT_EQ(six.size(), 2u) << "the turret and the bunker";
  ASSERT_EQ(tracking.size(), 1u);
  ASSERT_EQ(bunkers.size(), 1u);
  const SixPointTurret* turret = six[0] == bunkers[0] ? six[1] : six[0];
  EXPECT_EQ(turret->x, 60);
  EXPECT_EQ(turret->y, -20);
  EXPECT_EQ(turret->animation, kStage6EnemyArt.sixPoint.cycle);
  EXPECT_EQ(tracking[0]->x, 160);
  EXPECT_EQ(tracking[0]->y, -20);
  EXPECT_EQ(tracking[0]->animation, kStage6EnemyArt.trackingTurret.closed);
  EXPECT_EQ(bunkers[0]->x, 260);
  EXPECT_EQ(bunkers[0]->y, -20);
}

class TurretStagesTest : public TurretWorksTest, public ::testing::WithParamInterface<StageBuild> {
 protected:
  StageBuild profile() const override { return GetParam(); }
};

std::string profileName(const ::testing::TestParamInfo<StageBuild>& info) {
  return info.param.objects.highTargetFirstSlot == kStage6.objects.highTargetFirstSlot ? "Stage6" : "Stage5";
}

INSTANTIATE_TEST_SUITE_P(Stages, TurretStagesTest, ::testing::Values(kStage6, kStage5), profileName);

TEST_P(TurretStagesTest, TurretsAreListedAsGroundTargets) {
  const int32_t first = GetParam().objects.highTargetFirstSlot;
  Target* made[] = {spawn<TrackingTurret>(100, 20), spawn<SixPointTurret>(160, 20), spawn<SixPointBunker>(220, 20)};
  for (int32_t k = 0; k < 3; ++k) {
    ASSERT_TRUE(made[k]);
    EXPECT_EQ(slotOf(made[k]), first + k);
    EXPECT_TRUE(inTable(made[k]));
    EXPECT_EQ(made[k]->hitPoints, 100);
    EXPECT_FALSE(made[k]->castsShadow());
  }
}

TEST_P(TurretStagesTest, WithTheTableFullNoTurretIsMade) {
  fillTargetTable();
  const auto before = listSnapshot();
  EXPECT_EQ(spawn<TrackingTurret>(100, 20), nullptr);
  EXPECT_EQ(spawn<SixPointTurret>(160, 20), nullptr);
  EXPECT_EQ(spawn<SixPointBunker>(220, 20), nullptr);
  EXPECT_EQ(listSnapshot(), before);
}

// Destroyed, the tracking turret leaves three debris bursts, a blast that falls with the ground
// and casts no shadow even where the profile lets blasts keep theirs, and a medal.
TEST_P(TurretStagesTest, ATrackingTurretDiesWithAShadowlessBlastAndAMedal) {
  TrackingTurret* turret = openTurret(160, 20);
  ASSERT_TRUE(turret);
  turret->hit(100);
  EXPECT_TRUE(listed<TrackingTurret>().empty());
  EXPECT_EQ(registered(), 0);
  const std::vector<ExplosionC*> blasts = listed<ExplosionC>();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->x, 160);
  EXPECT_EQ(blasts[0]->y, 20 + kOpensAtUpdate);
  EXPECT_EQ(blasts[0]->vy, 1);
  EXPECT_FALSE(blasts[0]->castsShadow());
  EXPECT_EQ(listed<Medal5000>().size(), 1u);
  EXPECT_EQ(listed<ExplosionE>().size(), 3u);
  EXPECT_EQ(listed<DriftSpark>().size(), 3u);
  EXPECT_EQ(listed<Particle>().size(), 3u);
}

// Dying with every list slot the effects could take already taken: the blast, the medal and the
// debris are each skipped, and nothing is written to a blast that was never made.
TEST_P(TurretStagesTest, ATurretDyingWithTheListFullMakesNothingAndLeaves) {
  const struct {
    const char* kind;
    Target* (*make)();
  } kinds[] = {{"tracking", [] { return static_cast<Target*>(openTurret(100, 20)); }},
               {"six-point", [] { return static_cast<Target*>(spawn<SixPointTurret>(160, 60)); }}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    Target* turret = k.make();
    ASSERT_TRUE(turret);
    dropEffects();
    for (int32_t slot = 50; slot < kObjectSlots; ++slot)
      if (!objectList.slots[slot]) objectList.slots[slot] = new Probe(-500, -500);
    const uint64_t next = GameObject::nextSerial();
    turret->hit(100);
    EXPECT_EQ(registered(), 0);
    for (GameObject* o : objectList.slots) ASSERT_TRUE(!o || o->serial < next) << "nothing new is listed";
    dropListed<Probe>();
  }
}

}  // namespace
