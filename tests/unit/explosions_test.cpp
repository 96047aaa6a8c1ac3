// The six explosions: how long each is drawn, which bang, where they may appear, and how A, B
// and C flicker.
#include "effects/explosions.h"

#include "tests/unit/effects_support.h"

namespace {

// Inherits EffectsTest: medal counts cleared, the generator seeded with 1, and makeFromProbe to
// make explosions during a frame, as an enemy would.
class ExplosionsTest : public EffectsTest {};

using Maker = GameObject* (*)(int32_t, int32_t, int32_t, int32_t);

// One row per explosion: a letter for traces, a maker taking position and velocity, the frames it
// is drawn and whether making it starts a sound.
struct ExplosionCase {
  char name;
  Maker make;
  int32_t framesDrawn;
  bool bangs;
};

const ExplosionCase kCases[] = {
    {'A', [](int32_t x, int32_t y, int32_t vx, int32_t vy) -> GameObject* { return ExplosionA::create(x, y, vx, vy); },
     22, true},
    {'B', [](int32_t x, int32_t y, int32_t vx, int32_t vy) -> GameObject* { return ExplosionB::create(x, y, vx, vy); },
     24, true},
    {'C', [](int32_t x, int32_t y, int32_t vx, int32_t vy) -> GameObject* { return ExplosionC::create(x, y, vx, vy); },
     25, true},
    {'D', [](int32_t x, int32_t y, int32_t vx, int32_t vy) -> GameObject* { return ExplosionD::create(x, y, vx, vy); },
     21, true},
    {'E', [](int32_t x, int32_t y, int32_t vx, int32_t vy) -> GameObject* { return ExplosionE::create(x, y, vx, vy); },
     8, false},
    {'F', [](int32_t x, int32_t y, int32_t vx, int32_t vy) -> GameObject* { return ExplosionF::create(x, y, vx, vy); },
     8, false},
};

TEST_F(ExplosionsTest, EachIsDrawnForItsFramesAndTheFourLargerBangOnceAsTheyAppear) {
  for (const ExplosionCase& c : kCases) {
    SCOPED_TRACE(c.name);
    pc::clearSoundStarts();
    GameObject* blast = nullptr;
    // Made from the probe in slot 399, the explosion takes slot 50 or above and is first updated
    // in the next frame.
    makeFromProbe([&] { blast = c.make(160, 100, 0, 0); });
    ASSERT_NE(blast, nullptr);
    EXPECT_GE(slotOf(blast), 50);
    EXPECT_EQ(blast->castsShadow(), false);
    // Listed after the frame that made it, and after each further frame until it is gone.
    EXPECT_EQ(1 + framesListed(blast), c.framesDrawn + 1);
    // A to D each start the one sound given as {16, 5}; E and F start none.
    EXPECT_TRUE(c.bangs ? heard({{16, 5}}) : heard({}));
  }
}

TEST_F(ExplosionsTest, OnlyInsideItsAreaIsAnExplosionShownOrHeard) {
  for (const ExplosionCase& c : kCases) {
    SCOPED_TRACE(c.name);
    pc::clearSoundStarts();
    // Past y 220, past x 340 or above y -50, every maker returns null, lists nothing and plays
    // nothing; y 220 itself is still inside.
    EXPECT_EQ(c.make(160, 221, 0, 0), nullptr);
    EXPECT_EQ(c.make(341, 100, 0, 0), nullptr);
    EXPECT_EQ(c.make(160, -51, 0, 0), nullptr);
    EXPECT_TRUE(heard({}));
    EXPECT_TRUE(std::all_of(std::begin(objectList.slots), std::end(objectList.slots),
                            [](GameObject* o) { return o == nullptr; }));
    GameObject* atEdge = c.make(160, 220, 0, 0);
    EXPECT_NE(atEdge, nullptr);
    clearList();
  }
}

TEST_F(ExplosionsTest, OneDriftingOutIsRemovedEarly) {
  for (const ExplosionCase& c : kCases) {
    SCOPED_TRACE(c.name);
    GameObject* blast = nullptr;
    // Falling at vy 6 from y 200, the explosion passes the 220 bound on its fourth frame and is
    // removed then, whatever its drawn length.
    makeFromProbe([&] { blast = c.make(160, 200, 0, 6); });
    EXPECT_EQ(framesListed(blast), 4);  // 206, 212, 218, then 224
  }
}

TEST_F(ExplosionsTest, ABlinksFromTheStartBFromStepSevenCFromTheSecondFrameOfStepSix) {
  struct Expect {
    int index;
    std::function<bool(const GameObject&)> blinksNow;
  };
  // Blinking is checked before every frame until the explosion is delisted, against its step and
  // stepTicks.
  const Expect expects[] = {
      {0, [](const GameObject&) { return true; }},
      {1, [](const GameObject& o) { return o.step >= 7; }},
      {2, [](const GameObject& o) { return o.step > 6 || (o.step == 6 && o.stepTicks >= 1); }},
  };
  for (const Expect& e : expects) {
    SCOPED_TRACE(kCases[e.index].name);
    GameObject* blast = nullptr;
    makeFromProbe([&] { blast = kCases[e.index].make(160, 100, 0, 0); });
    std::vector<int32_t> phases;
    while (slotOf(blast) >= 0) {
      EXPECT_EQ(blast->blinking != 0, e.blinksNow(*blast)) << blast->step << "/" << blast->stepTicks;
      phases.push_back(blast->blinkPhase);
      objectList.runFrame();
    }
    // The great blast is hidden on every other frame.
    if (e.index == 0) {
      // Consecutive blink phases of A must differ, so it is hidden on alternate frames.
      for (size_t k = 1; k < phases.size(); ++k) EXPECT_NE(phases[k], phases[k - 1]) << k;
    }
  }
}

}  // namespace
