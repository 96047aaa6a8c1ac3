// The effects, explosions, items and medals under every profile: one fixture each, run under
// stage 2, stage 5, stage 6 and the title; the later build's landing debris, straight sparks,
// explosions listed wherever they are made, the walking medals and the pickups on voice 7; and
// the shadow flag each object is made with.
#include "effects/effect_art.h"
#include "effects/explosions.h"
#include "effects/items.h"
#include "effects/medals.h"
#include "effects/small_effects.h"
#include "tests/unit/effects_support.h"

namespace {

struct ProfileCase {
  const char* name;
  StageBuild profile;
};

const ProfileCase kStage2Case{"Stage2", kStage2};
const ProfileCase kStage5Case{"Stage5", kStage5};
const ProfileCase kStage6Case{"Stage6", kStage6};
const ProfileCase kTitleCase{"Title", kTitle};

std::string caseName(const ::testing::TestParamInfo<ProfileCase>& info) { return info.param.name; }
void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.name; }

class LaterEffectsTest : public EffectsTest, public ::testing::WithParamInterface<ProfileCase> {
 protected:
  StageBuild profile() const override { return GetParam().profile; }
  static bool later() { return GetParam().profile.effects.build == EffectsBuild::later; }
  static bool stage(const ProfileCase& c) { return std::string(GetParam().name) == c.name; }

  // A chunk at (160, 100) that stands still, its timer expiring on every update.
  DebrisChunk* stillChunk() {
    DebrisChunk* chunk = nullptr;
    makeFromProbe([&] { chunk = DebrisChunk::create(160, 100); });
    chunk->vx = chunk->vy = 0;
    chunk->timer = chunk->timerPeriod = 0;
    return chunk;
  }
};

INSTANTIATE_TEST_SUITE_P(Profiles, LaterEffectsTest,
                         ::testing::Values(kStage2Case, kStage5Case, kStage6Case, kTitleCase), caseName);

// What only the later build does, under the two profiles that run it.
using LaterOnlyTest = LaterEffectsTest;
INSTANTIATE_TEST_SUITE_P(LaterProfiles, LaterOnlyTest, ::testing::Values(kStage5Case, kStage6Case), caseName);

// Height 30 falls 2 an update: 0 after the 15th. The later chunk lands at the next expiry (its
// 16th update) and its burst is gone 20 frames later; the first build's stays at height 0.
TEST_P(LaterEffectsTest, AStillChunkLandsAtItsSixteenthUpdateAndIsGoneTwentyLaterOrNeverLands) {
  DebrisChunk* chunk = stillChunk();
  for (int32_t update = 1; update <= 15; ++update) objectList.runFrame();
  EXPECT_EQ(chunk->shadowOffsetX, 0);
  EXPECT_EQ(chunk->landed, 0);
  objectList.runFrame();
  if (!later()) {
    for (int32_t update = 17; update <= 80; ++update) objectList.runFrame();
    EXPECT_GE(slotOf(chunk), 0) << "a first-build chunk never lands";
    EXPECT_EQ(chunk->landed, 0);
    return;
  }
  EXPECT_EQ(chunk->landed, 1);
  EXPECT_EQ(chunk->animation, effectArt.debrisLanding);
  // Its shadow meets it where the profile keeps the flag.
  EXPECT_EQ(chunk->castsShadow(), stage(kStage5Case));
  EXPECT_EQ(chunk->shadowOffsetX, 0);
  EXPECT_EQ(chunk->shadowOffsetY, 0);
  for (int32_t update = 17; update < 36; ++update) {
    objectList.runFrame();
    ASSERT_GE(slotOf(chunk), 0) << update;
  }
  EXPECT_EQ(chunk->y, 100 + 19) << "the burst sinks with the ground";
  objectList.runFrame();
  EXPECT_EQ(slotOf(chunk), -1);
}

TEST_P(LaterEffectsTest, OnlyTheFirstBuildBouncesAChunkThrownOverTheTop) {
  DebrisChunk* chunk = stillChunk();
  chunk->setPosition(160, -1);
  chunk->vx = 2;
  chunk->vy = -3;
  objectList.runFrame();
  if (later()) {
    EXPECT_EQ(chunk->vy, -3);
    EXPECT_EQ(chunk->y, -4);
    EXPECT_EQ(chunk->x, 162);
  } else {
    EXPECT_EQ(chunk->vy, 3);
    EXPECT_EQ(chunk->y, 2);
    EXPECT_EQ(chunk->x, 160);
  }
}

// The later chunk draws the table, vx and vy from −5 … 5 (0 and 1 stay), then its period.
TEST_P(LaterOnlyTest, TheLaterChunkDrawsItsTableSpeedsAndPeriodInTurn) {
  const struct { int32_t table, vxDraw, vyDraw, period; } cases[] = {{2, 0, 6, 3}, {1, 10, 5, 0}, {3, 5, 0, 1}};
  for (const auto& c : cases) {
    scriptRandom({{4, c.table}, {11, c.vxDraw}, {11, c.vyDraw}, {4, c.period}});
    DebrisChunk* chunk = DebrisChunk::create(100, 100);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->animation, effectArt.debris[c.table]);
    EXPECT_EQ(chunk->vx, c.vxDraw - 5);
    EXPECT_EQ(chunk->vy, c.vyDraw - 5);
    EXPECT_EQ(chunk->timerPeriod, c.period);
    clearList();
  }
}

// A later spark made with lifetime 20 flies straight and is gone in its 20th update; the first
// build's zig-zags.
TEST_P(LaterEffectsTest, ALaterSparkFliesStraightForTwentyToThirtyNineFrames) {
  if (later())
    scriptRandom({{9, 6}, {3, 0}, {20, 0}});  // vx 2, vy −2, lifetime 20
  else
    scriptRandom({{9, 6}, {3, 0}, {10, 0}});  // vx 2, vy −2, lifetime 10
  WobbleSpark* spark = nullptr;
  makeFromProbe([&] { spark = WobbleSpark::create(160, 100); });
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->lifetime, later() ? 20 : 10);
  const int32_t lifetime = spark->lifetime;
  for (int32_t update = 1; update < lifetime; ++update) {
    objectList.runFrame();
    ASSERT_GE(slotOf(spark), 0) << update;
    EXPECT_EQ(spark->y, 100 - 2 * update);
    // Straight: 2 a frame; zig-zag: +6, +2, +6 … (the speed swings by 4 either way).
    if (later()) {
      EXPECT_EQ(spark->x, 160 + 2 * update) << update;
    }
  }
  if (!later()) {
    EXPECT_NE(spark->x, 160 + 2 * (lifetime - 1));
  }
  objectList.runFrame();
  EXPECT_EQ(slotOf(spark), -1);
}

using Maker = GameObject* (*)(int32_t, int32_t, int32_t, int32_t);

struct BlastCase {
  char name;
  Maker make;
  bool bangs;
};

const BlastCase kBlasts[] = {
    {'A', [](int32_t x, int32_t y, int32_t vx, int32_t vy) -> GameObject* { return ExplosionA::create(x, y, vx, vy); },
     true},
    {'B', [](int32_t x, int32_t y, int32_t vx, int32_t vy) -> GameObject* { return ExplosionB::create(x, y, vx, vy); },
     true},
    {'C', [](int32_t x, int32_t y, int32_t vx, int32_t vy) -> GameObject* { return ExplosionC::create(x, y, vx, vy); },
     true},
    {'D', [](int32_t x, int32_t y, int32_t vx, int32_t vy) -> GameObject* { return ExplosionD::create(x, y, vx, vy); },
     true},
    {'E', [](int32_t x, int32_t y, int32_t vx, int32_t vy) -> GameObject* { return ExplosionE::create(x, y, vx, vy); },
     false},
    {'F', [](int32_t x, int32_t y, int32_t vx, int32_t vy) -> GameObject* { return ExplosionF::create(x, y, vx, vy); },
     false},
};

// Below the blast area: the later build lists it (A-D bang) and its first update removes it;
// the first build neither lists nor sounds it.
TEST_P(LaterEffectsTest, AnExplosionBelowItsAreaIsListedAndGoneInItsFirstUpdateOrNeverMade) {
  for (const BlastCase& c : kBlasts) {
    SCOPED_TRACE(c.name);
    pc::clearSoundStarts();
    GameObject* blast = c.make(100, 221, 0, 0);
    if (!later()) {
      EXPECT_EQ(blast, nullptr);
      EXPECT_TRUE(heard({}));
      continue;
    }
    ASSERT_NE(blast, nullptr);
    EXPECT_GE(slotOf(blast), 50);
    EXPECT_TRUE(c.bangs ? heard({{16, 5}}) : heard({}));
    objectList.runFrame();
    EXPECT_EQ(slotOf(blast), -1);
  }
}

TEST_P(LaterEffectsTest, ExplosionDLivesTwentyOneFramesOrTheLaterTwenty) {
  GameObject* blast = nullptr;
  makeFromProbe([&] { blast = ExplosionD::create(160, 100, 0, 0); });
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->animation, later() ? effectArt.explosionDLater : effectArt.explosionD);
  EXPECT_EQ(1 + framesListed(blast), later() ? 20 + 1 : 21 + 1);
}

// Made by the object in slot 399 far outside, it is drawn in that frame where it was made: cut
// at its lines' ends, it changes no byte of the view; it goes in its first update.
TEST_P(LaterOnlyTest, AnExplosionMadeFarOutsideChangesNoByteOfTheViewAndGoesAtOnce) {
  const std::pair<int32_t, int32_t> places[] = {{100000, 100}, {-100000, 100}, {160, -5000}, {160, 5000}};
  for (const auto& [x, y] : places) {
    for (int32_t i = 0; i < kViewLines * kViewLineBytes; ++i) viewRing[i] = static_cast<uint8_t>(i * 7 + 3);
    const std::vector<uint8_t> before(std::begin(viewRing), std::end(viewRing));
    GameObject* blast = nullptr;
    makeFromProbe([&] { blast = ExplosionA::create(x, y, 0, 0); });
    ASSERT_NE(blast, nullptr) << x << ", " << y;
    // Drawn once more outside its blink, whichever half the frame drew.
    blast->setBlinking(0);
    blast->draw();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), viewRing)) << x << ", " << y;
    objectList.runFrame();
    EXPECT_EQ(slotOf(blast), -1) << x << ", " << y;
  }
}

// A gunship wreck's end just outside its area: the blast touches only its own rows.
TEST_P(LaterOnlyTest, AnExplosionJustPastTheRightEdgeTouchesOnlyItsOwnRows) {
  for (int32_t i = 0; i < kViewLines * kViewLineBytes; ++i) viewRing[i] = static_cast<uint8_t>(i * 7 + 3);
  const std::vector<uint8_t> before(std::begin(viewRing), std::end(viewRing));
  GameObject* blast = ExplosionA::create(345, 100, 0, 0);
  ASSERT_NE(blast, nullptr);
  blast->setBlinking(0);  // drawn, not in the hidden half of its blink
  const int32_t top = 100 + blast->box[1], bottom = 100 + blast->box[3];
  blast->draw();
  int32_t changedInRows = 0;
  for (int32_t line = 0; line < kViewLines; ++line) {
    const int32_t row = line - (100 + scrollLine);
    const bool own = row >= top && row < bottom;
    for (int32_t column = 0; column < kViewLineBytes; ++column) {
      const size_t i = static_cast<size_t>(line * kViewLineBytes + column);
      if (own)
        changedInRows += viewRing[i] != before[i];
      else
        ASSERT_EQ(viewRing[i], before[i]) << "row " << row << ", column " << column;
    }
  }
  EXPECT_GT(changedInRows, 0);
}

// The later medal walks: the same x and 20 lower every 20 updates; it blinks from its 200th
// update and is gone once past y 220, in its 221st; one that stays above (dropped at −80) goes
// in its 300th. The first build's falls on its sine curve (the medal tests).
TEST_P(LaterOnlyTest, ALaterMedalWalksBlinksThroughItsLastHundredFramesAndTimesOut) {
  for (const auto& [startY, goneAt] : {std::pair{0, 221}, std::pair{-80, 300}}) {
    SCOPED_TRACE(startY);
    Medal10000* medal = nullptr;
    makeFromProbe([&] { medal = Medal10000::create(100, startY); });
    ASSERT_NE(medal, nullptr);
    EXPECT_GE(slotOf(medal), 350);
    EXPECT_EQ(medal->animation, effectArt.medal10000Walk);
    for (int32_t update = 1; update < goneAt; ++update) {
      objectList.runFrame();
      ASSERT_GE(slotOf(medal), 0) << update;
      if (update % 20 == 0) {
        EXPECT_EQ(medal->x, 100) << update;
        EXPECT_EQ(medal->y, startY + update) << update;
      }
      EXPECT_EQ(medal->blinking, update >= 200 ? 1 : 0) << update;
    }
    objectList.runFrame();
    EXPECT_EQ(slotOf(medal), -1);
  }
}

// Its shadow hops: 20 − t, 16 − t, 12, 13 + t, 17 + t by walk step and the frames t spent in it.
TEST_P(LaterOnlyTest, ALaterMedalsShadowComesInToTwelveAndGoesBackOutToTwenty) {
  const int32_t heights[] = {19, 18, 17, 16, 15, 14, 13, 12, 12, 12, 12, 13,
                             14, 15, 16, 17, 18, 19, 20, 20, 19, 18, 17, 16};
  Medal5000* medal = nullptr;
  makeFromProbe([&] { medal = Medal5000::create(100, 0); });
  ASSERT_NE(medal, nullptr);
  EXPECT_EQ(medal->castsShadow(), stage(kStage5Case));
  for (int32_t update = 1; update <= 24; ++update) {
    objectList.runFrame();
    EXPECT_EQ(medal->shadowOffsetX, heights[update - 1]) << update;
    EXPECT_EQ(medal->shadowOffsetY, heights[update - 1]) << update;
  }
}

TEST_P(LaterEffectsTest, APickedUpMedalScoresCountsAndSoundsOnItsBuildsVoice) {
  for (const bool big : {false, true}) {
    p1Score = 0;
    for (int32_t& n : medalCounts) n = 0;
    shipAt(1, 100, 97);
    GameObject* medal = big ? static_cast<GameObject*>(Medal10000::create(100, 100))
                            : static_cast<GameObject*>(Medal5000::create(100, 100));
    ASSERT_NE(medal, nullptr);
    pc::clearSoundStarts();
    objectList.runFrame();
    EXPECT_EQ(slotOf(medal), -1);
    EXPECT_TRUE(heard({{9, later() ? 7 : 4}}));
    EXPECT_EQ(p1Score, big ? 10000 : 5000);
    EXPECT_EQ(medalCounts[big ? 0 : 1], 1);
    delete player1;
    player1 = nullptr;
  }
}

// The five power-ups sound on voice 7 in the later build; the extra life keeps its three.
TEST_P(LaterEffectsTest, PickupsSoundOnTheirBuildsVoices) {
  const int32_t voice = later() ? 7 : 4;
  const struct {
    const char* name;
    PowerUpKind kind;
    std::vector<std::pair<int32_t, int32_t>> sounds;
  } cases[] = {
      {"weapon", PowerUpKind::weapon, {{8, voice}}},
      {"bomb", PowerUpKind::bomb, {{8, voice}}},
      {"missile", PowerUpKind::missile, {{8, voice}}},
      {"homing", PowerUpKind::homing, {{8, voice}}},
      {"shield", PowerUpKind::shield, {{10, voice}}},
      {"extra life", PowerUpKind::extraLife, {{8, 5}, {9, 6}, {10, 7}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shipAt(1, 100, 104);
    PowerUp* item = createPowerUp(c.kind, 100, 100);
    ASSERT_NE(item, nullptr);
    pc::clearSoundStarts();
    objectList.runFrame();
    EXPECT_EQ(slotOf(item), -1);
    const auto& starts = pc::soundStarts();
    // A picked-up weapon may start the ship's own sounds after the item's.
    ASSERT_GE(starts.size(), c.sounds.size());
    for (size_t k = 0; k < c.sounds.size(); ++k) {
      EXPECT_EQ(starts[k].sample, &testSamples()[c.sounds[k].first]) << k;
      EXPECT_EQ(starts[k].voice, c.sounds[k].second) << k;
    }
    delete player1;
    player1 = nullptr;
    clearList();
  }
}

// The shadow flag each object is made with: stage 5 keeps it on the things above the ground
// (the falling chunk, explosions A-D, items, medals, the ship); stage 6 makes everything
// without; stage 2 and the title keep it only on the chunk and the ship.
TEST_P(LaterEffectsTest, EachObjectIsMadeWithItsProfilesShadowFlag) {
  enum { kS2, kS5, kS6, kTitle };
  const int column = stage(kStage2Case) ? kS2 : stage(kStage5Case) ? kS5 : stage(kStage6Case) ? kS6 : kTitle;
  using Make = GameObject* (*)();
  const struct {
    const char* name;
    Make make;
    bool on[4];
  } cases[] = {
      {"DebrisChunk", [] { return static_cast<GameObject*>(DebrisChunk::create(100, 100)); }, {1, 1, 0, 1}},
      {"WobbleSpark", [] { return static_cast<GameObject*>(WobbleSpark::create(100, 100)); }, {0, 0, 0, 0}},
      {"DriftSpark", [] { return static_cast<GameObject*>(DriftSpark::create(100, 100)); }, {0, 0, 0, 0}},
      {"Particle", [] { return static_cast<GameObject*>(Particle::create(100, 100)); }, {0, 0, 0, 0}},
      {"TrailPuff", [] { return static_cast<GameObject*>(TrailPuff::create(100, 100)); }, {0, 0, 0, 0}},
      {"Shrapnel", [] { return static_cast<GameObject*>(Shrapnel::create(100, 100, 3)); }, {0, 0, 0, 0}},
      {"ExplosionA", [] { return static_cast<GameObject*>(ExplosionA::create(100, 100, 0, 0)); }, {0, 1, 0, 0}},
      {"ExplosionB", [] { return static_cast<GameObject*>(ExplosionB::create(100, 100, 0, 0)); }, {0, 1, 0, 0}},
      {"ExplosionC", [] { return static_cast<GameObject*>(ExplosionC::create(100, 100, 0, 0)); }, {0, 1, 0, 0}},
      {"ExplosionD", [] { return static_cast<GameObject*>(ExplosionD::create(100, 100, 0, 0)); }, {0, 1, 0, 0}},
      {"ExplosionE", [] { return static_cast<GameObject*>(ExplosionE::create(100, 100, 0, 0)); }, {0, 0, 0, 0}},
      {"ExplosionF", [] { return static_cast<GameObject*>(ExplosionF::create(100, 100, 0, 0)); }, {0, 0, 0, 0}},
      {"WeaponItem", [] { return static_cast<GameObject*>(WeaponItem::create(100, 100)); }, {0, 1, 0, 0}},
      {"BombItem", [] { return static_cast<GameObject*>(BombItem::create(100, 100)); }, {0, 1, 0, 0}},
      {"MissileItem", [] { return static_cast<GameObject*>(MissileItem::create(100, 100)); }, {0, 1, 0, 0}},
      {"HomingItem", [] { return static_cast<GameObject*>(HomingItem::create(100, 100)); }, {0, 1, 0, 0}},
      {"ShieldItem", [] { return static_cast<GameObject*>(ShieldItem::create(100, 100)); }, {0, 1, 0, 0}},
      {"ExtraLifeItem", [] { return static_cast<GameObject*>(ExtraLifeItem::create(100, 100)); }, {0, 1, 0, 0}},
      {"Medal5000", [] { return static_cast<GameObject*>(Medal5000::create(100, 100)); }, {0, 1, 0, 0}},
      {"Medal10000", [] { return static_cast<GameObject*>(Medal10000::create(100, 100)); }, {0, 1, 0, 0}},
  };
  for (const auto& c : cases) {
    GameObject* object = c.make();
    ASSERT_NE(object, nullptr) << c.name;
    EXPECT_EQ(object->castsShadow(), c.on[column]) << c.name;
    clearList();
  }
  // The ship, its bomb and its beam (head and segments).
  auto ship = std::make_unique<Player>(1, 1, 0);
  EXPECT_EQ(ship->castsShadow(), column != kS6) << "the ship";
  EXPECT_FALSE(ship->bomb.castsShadow()) << "the bomb";
  EXPECT_FALSE(ship->laserBeam.castsShadow()) << "the beam's head";
  for (const GameObject& segment : ship->laserBeam.segments) EXPECT_FALSE(segment.castsShadow()) << "a segment";
  objectList.remove(ship.get());
}

}  // namespace
