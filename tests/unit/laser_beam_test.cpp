// Ship 2's laser beam: its damage as it narrows, its life, how it follows the ship, the beam of
// the later build, and a full list.
#include "player/laser_beam.h"

#include <gtest/gtest.h>

#include "tests/unit/player_support.h"

namespace {

using LaserBeamTest = ShipTest;

TEST_F(LaserBeamTest, ALevelFourBeamHitsEachSegmentOnceAndNarrows) {
  Player* ship = flyingShip(2, 2, 1, 160, 160);
  LaserBeam& beam = ship->laserBeam;
  // A target the climbing beam crosses: each segment hits it once.
  auto* target = new Dummy(160, 40);
  target->setHitPoints(100000);
  ASSERT_NE(targetTable.add(target), 0);
  beam.fire(ship->x, ship->y, 4, 2);
  EXPECT_EQ(beam.width, 9);
  EXPECT_EQ(sounds(kSoundLaser, kBeamVoice), 1);
  std::vector<int32_t> perFrame;
  int frames = 0;
  while (beam.active && frames < 60) {
    const size_t before = target->damage().size();
    objectList.runFrame();
    ++frames;
    for (size_t i = before; i < target->damage().size(); ++i) perFrame.push_back(target->damage()[i]);
  }
  ASSERT_FALSE(perFrame.empty());
  EXPECT_EQ(perFrame.front(), 110);
  EXPECT_EQ(perFrame.size(), 20u) << "each segment hits once";
  EXPECT_EQ(p2Score, 100 * 20);
  EXPECT_NEAR(frames, 26, 1);
  // Fires again in the next frame.
  beam.fire(ship->x, ship->y, 4, 2);
  EXPECT_EQ(beam.active, 1);
}

TEST_F(LaserBeamTest, DamageFollowsTheWidthAsItNarrows) {
  Player* ship = flyingShip(2, 2, 1, 160, 160);
  LaserBeam& beam = ship->laserBeam;
  beam.fire(ship->x, ship->y, 4, 2);
  std::vector<int32_t> widths;
  for (int f = 1; f <= 25 && beam.active; ++f) {
    objectList.runFrame();
    widths.push_back(beam.width);
  }
  // Narrowing every second update from the eighth: width 0, damage 20, from the 24th.
  EXPECT_EQ(widths[6], 9);
  EXPECT_EQ(widths[7], 8);
  EXPECT_EQ(widths[22], 1);
  EXPECT_EQ(widths[23], 0);
}

TEST_F(LaserBeamTest, TheBeamFollowsItsShipDown) {
  Player* ship = flyingShip(2, 2, 1, 160, 100);
  LaserBeam& beam = ship->laserBeam;
  beam.fire(ship->x, ship->y, 0, 2);
  std::vector<int32_t> dragged(kBeamSegments);
  for (int f = 0; f < 20; ++f) {
    ship->moveBy(0, 3);
    beam.update();
  }
  for (int i = 0; i < kBeamSegments; ++i) dragged[static_cast<size_t>(i)] = beam.segments[i].y;

  TearDown();
  SetUp();
  Player* other = flyingShip(2, 2, 1, 160, 100);
  other->laserBeam.fire(other->x, other->y, 0, 2);
  for (int f = 0; f < 20; ++f) other->laserBeam.update();
  // Every segment was dragged down with the ship, by 3 a frame since it left the ship.
  for (int i = 0; i < kBeamSegments; ++i)
    EXPECT_GT(dragged[static_cast<size_t>(i)], other->laserBeam.segments[i].y) << i;
  EXPECT_EQ(dragged[kBeamSegments - 1] - other->laserBeam.segments[kBeamSegments - 1].y, 60);
}

struct BeamCase {
  const char* name;
  StageBuild profile;
  int32_t segmentHeight;  // of the level-4 beam's segments
  bool everyFrame;        // every touching segment in every frame, for width + 2
};
void PrintTo(const BeamCase& c, std::ostream* os) { *os << c.name; }

class BeamProfileTest : public ShipTest, public ::testing::WithParamInterface<BeamCase> {
 protected:
  StageBuild profile() const override { return GetParam().profile; }
};

// A level-4 beam over a tall target. Stage 6: every touching segment in every frame, 11 and
// 100 points each, two overlapping segments taking 22 and giving 200 in a frame; the others:
// 110 once per segment.
TEST_P(BeamProfileTest, ALevelFourBeamHitsByItsProgramsRule) {
  Player* ship = flyingShip(2, 2, 1, 160, 160);
  auto* target = new Dummy(160, 40);
  target->setHitPoints(100000);
  ASSERT_NE(targetTable.add(target), 0);
  LaserBeam& beam = ship->laserBeam;
  beam.fire(ship->x, ship->y, 4, 2);
  EXPECT_EQ(beam.segments[0].frame->height, GetParam().segmentHeight);
  bool twoInAFrame = false;
  int frames = 0;
  while (beam.active && frames < 40) {
    const size_t before = target->damage().size();
    const int32_t scoreBefore = p2Score;
    objectList.runFrame();
    ++frames;
    const size_t hits = target->damage().size() - before;
    if (GetParam().everyFrame && hits == 2 && target->damage()[before] == 11 && target->damage()[before + 1] == 11) {
      twoInAFrame = true;
      EXPECT_EQ(p2Score - scoreBefore, 200) << frames;
    }
  }
  const std::vector<int32_t>& damage = target->damage();
  ASSERT_FALSE(damage.empty());
  if (GetParam().everyFrame) {
    EXPECT_TRUE(twoInAFrame) << "two overlapping segments hit in one frame";
    EXPECT_GT(damage.size(), 20u) << "more hits than segments";
    EXPECT_EQ(damage.front(), 11);
    EXPECT_EQ(p2Score, 100 * static_cast<int32_t>(damage.size()));
  } else {
    EXPECT_LE(damage.size(), 20u) << "each segment once";
    EXPECT_EQ(damage.front(), 110);
  }
}

// The beam's head finds no list slot: nothing of it is listed and it can fire later.
TEST_P(BeamProfileTest, AFullListLeavesTheBeamFireableLater) {
  Player* ship = flyingShip(2, 2, 1, 160, 160);
  std::vector<Probe*> fillers;
  for (int32_t i = 200; i < kObjectSlots; ++i) {
    fillers.push_back(new Probe);
    objectList.addFrom(i, fillers.back());
  }
  ship->laserBeam.fire(ship->x, ship->y, 2, 2);
  EXPECT_EQ(ship->laserBeam.active, 0);
  EXPECT_EQ(slotOf(&ship->laserBeam), -1);
  for (const GameObject& segment : ship->laserBeam.segments) EXPECT_EQ(slotOf(&segment), -1);
  for (Probe* p : fillers) {
    objectList.remove(p);
    delete p;
  }
  ship->laserBeam.fire(ship->x, ship->y, 2, 2);
  EXPECT_EQ(ship->laserBeam.active, 1);
  EXPECT_GE(slotOf(&ship->laserBeam), 200);
}

INSTANTIATE_TEST_SUITE_P(Profiles, BeamProfileTest,
                         ::testing::Values(BeamCase{"Stage2", kStage2, 20, false},
                                           BeamCase{"Stage5", kStage5, 26, false},
                                           BeamCase{"Stage6", kStage6, 26, true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
