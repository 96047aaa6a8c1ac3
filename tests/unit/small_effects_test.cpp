// Sparks, particles, puffs, shrapnel and debris: their lifetimes, the way debris sinks and
// strikes, and the bounce at the top.
#include "effects/small_effects.h"

#include "effects/explosions.h"
#include "tests/unit/effects_support.h"

namespace {

// Adds nothing to the effects fixture; it only names these tests.
class SmallEffectsTest : public EffectsTest {};

// The draws are scripted before each build so that every pass of a case gets the same lifetime.
struct LifetimeCase {
  const char* name;
  std::vector<Draw> draws;  // chosen so the effect stays inside the area all its life
  std::function<GameObject*()> make;
  std::function<int32_t(GameObject*)> lifetime;
};

// Each effect class keeps its own lifetime field, so the cast picks the right one for the case.
template <class T>
int32_t lifetimeOf(GameObject* object) {
  return static_cast<T*>(object)->lifetime;
}

// Each case runs twice. Left where it was made, the effect stays listed for exactly its lifetime
// in frames. Moved to x 400, it is gone after one frame.
TEST_F(SmallEffectsTest, EachSparkIsRemovedInTheUpdateItsLifetimeRunsOutOrWhenItLeavesTheArea) {
  const LifetimeCase cases[] = {
      {"rising wobble spark",
       {{9, 4}, {3, 0}, {10, -1}},
       [] { return WobbleSpark::create(160, 150); },
       lifetimeOf<WobbleSpark>},
      {"falling wobble spark",
       {{9, 4}, {5, 0}, {20, -1}},
       [] { return WobbleSpark::createFalling(160, 30, 10); },
       lifetimeOf<WobbleSpark>},
      {"drift spark",
       {{5, -1}, {5, -1}, {20, -1}},
       [] { return DriftSpark::create(160, 100); },
       lifetimeOf<DriftSpark>},
      {"particle", {{9, 4}, {9, 4}, {20, -1}}, [] { return Particle::create(160, 100); }, lifetimeOf<Particle>},
      {"shrapnel", {{15, -1}}, [] { return Shrapnel::create(160, 180, 0); }, lifetimeOf<Shrapnel>},
  };
  for (const LifetimeCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool pushedOut : {false, true}) {
      scriptRandom(c.draws);
      GameObject* effect = nullptr;
      makeFromProbe([&] { effect = c.make(); });
      ASSERT_NE(effect, nullptr);
      const int32_t lifetime = c.lifetime(effect);
      if (pushedOut) effect->setPosition(400, 100);
      EXPECT_EQ(framesListed(effect), pushedOut ? 1 : lifetime);
      clearList();  // the puffs shrapnel leaves
    }
  }
}

// These are worked draws. From the range of 9, a 0 gives vx −4 and an 8 gives vx 4. From the range
// of 10, a 9 gives lifetime 19, while 0 from 20 gives 20. The falling spark starts its third
// argument above the given y: 100 − 30 = 70. Shrapnel built with 6 moves flat at vx 3.
TEST_F(SmallEffectsTest, ConstructorsDrawTheirRangesInOrder) {
  scriptRandom({{9, 0}, {3, 2}, {10, 9}});
  WobbleSpark* rising = WobbleSpark::create(100, 100);
  EXPECT_EQ(rising->vx, -4);
  EXPECT_EQ(rising->vy, -4);
  EXPECT_EQ(rising->lifetime, 19);
  scriptRandom({{9, 8}, {5, 4}, {20, 0}});
  WobbleSpark* falling = WobbleSpark::createFalling(100, 100, 30);
  EXPECT_EQ(falling->y, 70);
  EXPECT_EQ(falling->vx, 4);
  EXPECT_EQ(falling->vy, 6);
  EXPECT_EQ(falling->lifetime, 20);
  Shrapnel* shrapnel = Shrapnel::create(100, 100, 6);
  EXPECT_EQ(shrapnel->vx, 3);
  EXPECT_EQ(shrapnel->vy, 0);
}

TEST_F(SmallEffectsTest, ShrapnelFlyingUpMovesThreeAFrameAndLeavesAPuffEveryOtherFrame) {
  scriptRandom({{15, 0}});  // lifetime 40
  Shrapnel* shrapnel = nullptr;
  makeFromProbe([&] { shrapnel = Shrapnel::create(160, 180, 0); });
  for (int frame = 1; frame <= 4; ++frame) {
    objectList.runFrame();
    EXPECT_EQ(shrapnel->y, 180 - 3 * frame);
    // A puff is left on odd frames: the count is 1, 1, 2, 2 over frames 1 to 4.
    EXPECT_EQ(listedCount<TrailPuff>(), (frame + 1) / 2) << frame;
  }
}

TEST_F(SmallEffectsTest, APuffLastsSixteenFrames) {
  TrailPuff* puff = nullptr;
  makeFromProbe([&] { puff = TrailPuff::create(100, 100); });
  EXPECT_EQ(framesListed(puff), 16);
}

class DebrisTest : public EffectsTest {
 protected:
  // A chunk of table 0 at (160, 100) falling 2 a frame, its timer expiring on every update.
  DebrisChunk* fallingChunk() {
    // Table 0, then 4 from each range of 9, which gives vx 0 and vy 2 as the vertical-speed test
    // below shows.
    scriptRandom({{4, 0}, {9, 4}, {9, 4}, {4, -1}});
    DebrisChunk* chunk = nullptr;
    makeFromProbe([&] { chunk = DebrisChunk::create(160, 100); });
    chunk->timer = chunk->timerPeriod = 0;
    return chunk;
  }
};

// Height starts at 30 and drops 2 an update. Both shadow offsets equal it, and they stop at 0 from
// update 15 on. Steps 0 to 3 show while the height is above 20 and steps 4 to 7 while it is above
// 10. Steps 8 to 11 follow, so update 5 (height 20) is the first medium one and update 10 (height
// 10) the first small one.
TEST_F(DebrisTest, AChunkSinksTwoAnUpdateAndTurnsMediumAtTwentyAndSmallAtTen) {
  DebrisChunk* chunk = fallingChunk();
  EXPECT_EQ(chunk->vx, 0);
  EXPECT_EQ(chunk->vy, 2);
  for (int32_t update = 1; update <= 17; ++update) {
    objectList.runFrame();
    const int32_t height = std::max(0, 30 - 2 * update);
    EXPECT_EQ(chunk->shadowOffsetX, height) << update;
    EXPECT_EQ(chunk->shadowOffsetY, height) << update;
    const int32_t firstStep = height > 20 ? 0 : height > 10 ? 4 : 8;
    EXPECT_GE(chunk->step, firstStep) << update;
    EXPECT_LT(chunk->step, firstStep + 4) << update;
  }
}

// The chunk meets both dummies in the same update, yet only the first in the table takes 10. The
// chunk is removed, leaving one ExplosionF, one WobbleSpark and one Particle, and no debris
// behind.
TEST_F(DebrisTest, ALowChunkStrikesTheFirstTargetOnceWithTenDamageAndSparks) {
  DebrisChunk* chunk = fallingChunk();
  auto* first = new Dummy(160, 102);
  auto* second = new Dummy(160, 102);
  ASSERT_NE(targetTable.add(first), 0);
  ASSERT_NE(targetTable.add(second), 0);
  pc::clearSoundStarts();
  objectList.runFrame();
  EXPECT_EQ(slotOf(chunk), -1);
  EXPECT_EQ(first->damage(), std::vector<int32_t>{10});
  EXPECT_TRUE(second->damage().empty());
  EXPECT_TRUE(heard({{5, 7}}));
  EXPECT_EQ(listedCount<ExplosionF>(), 1);
  EXPECT_EQ(listedCount<WobbleSpark>(), 1);
  EXPECT_EQ(listedCount<Particle>(), 1);
  EXPECT_EQ(listedCount<DebrisChunk>(), 0);
}

TEST_F(DebrisTest, ASmallChunkPassesOverTargets) {
  DebrisChunk* chunk = fallingChunk();
  // Step 8 is the first small image, so the chunk flies over the dummy for three frames and stays
  // listed.
  chunk->setAnimStep(8);
  auto* target = new Dummy(160, 102);
  ASSERT_NE(targetTable.add(target), 0);
  for (int frame = 0; frame < 3; ++frame) objectList.runFrame();
  EXPECT_TRUE(target->damage().empty());
  EXPECT_GE(slotOf(chunk), 0);
}

// A third draw of 0 to 3 gives −4 to −1, 4 to 6 all give 2, 7 gives 3 and 8 gives 4. A chunk
// therefore never starts with vy 0 or 1.
TEST_F(DebrisTest, VerticalSpeedsNeverStartAtZeroOrOne) {
  const int32_t expected[9] = {-4, -3, -2, -1, 2, 2, 2, 3, 4};
  for (int r = 0; r < 9; ++r) {
    scriptRandom({{4, -1}, {9, -1}, {9, r}});
    DebrisChunk* chunk = DebrisChunk::create(100, 100);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->vy, expected[r]) << r;
  }
}

// At y −1 an upward chunk loses its sideways speed and turns down at no less than 2: −3 becomes 3,
// −1 becomes 2. It moves by the new vy in that same update.
TEST_F(DebrisTest, AChunkThrownOverTheTopComesStraightBackDown) {
  const std::pair<int32_t, int32_t> cases[] = {{-3, 3}, {-1, 2}};  // vy before, after
  for (const auto& [before, after] : cases) {
    DebrisChunk* chunk = fallingChunk();
    chunk->setPosition(160, -1);
    chunk->vx = 3;
    chunk->vy = before;
    objectList.runFrame();
    EXPECT_EQ(chunk->vx, 0);
    EXPECT_EQ(chunk->vy, after);
    EXPECT_EQ(chunk->y, -1 + after);
    clearList();
  }
}

}  // namespace
