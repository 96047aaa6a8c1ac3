// The object list: slot searches and their limits, the order of its passes within a frame,
// layers, blinking, the two ship slots, and the profile's second pass.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/unit/object_core_support.h"

namespace {

using namespace frames::objects;
using ObjectListTest = ObjectCoreTest;

// Leaves the list and deletes itself in its first update, and lists a newcomer from its own slot.
struct Leaver : GameObject {
  Leaver(int32_t atX, int32_t atY, Probe** newcomer) : newcomer_(newcomer) {
    setAnimation(stillBlock);
    setPosition(atX, atY);
  }
  void update() override {
    Probe** newcomer = newcomer_;
    objectList.remove(this);
    delete this;
    *newcomer = new Probe(250, 150, still);
    EXPECT_EQ(objectList.addFrom(70, *newcomer), 70);
  }

 private:
  Probe** newcomer_;
};

TEST_F(ObjectListTest, SlotSearchesStopAtTheirLimits) {
  auto* filler = new Probe;
  for (int32_t i = 2; i < kObjectSlots; ++i) objectList.slots[i] = filler;
  const auto full = listSnapshot();
  auto newcomer = std::make_unique<Probe>();
  EXPECT_EQ(objectList.add(newcomer.get()), 0);
  EXPECT_EQ(listSnapshot(), full);

  initObjectList();
  objectList.slots[0] = filler;
  EXPECT_EQ(objectList.addFrom(400, newcomer.get()), 0);
  EXPECT_EQ(objectList.addFrom(-1, newcomer.get()), 0);
  EXPECT_EQ(objectList.addFrom(-400, newcomer.get()), 0);
  EXPECT_EQ(slotOf(newcomer.get()), -1);

  for (int32_t i = 50; i <= 120; ++i) objectList.slots[i] = filler;
  EXPECT_EQ(objectList.addFrom(50, newcomer.get()), 121);
  EXPECT_EQ(objectList.add(newcomer.get()), 2) << "the list does not look for an object already listed";
  objectList.remove(newcomer.get());
  EXPECT_EQ(slotOf(newcomer.get()), 121) << "remove frees the lowest slot that holds it";
  objectList.remove(newcomer.get());

  const auto before = listSnapshot();
  objectList.remove(newcomer.get());  // in no slot
  EXPECT_EQ(listSnapshot(), before);
  initObjectList();
  objectList.slots[2] = filler;
}

TEST_F(ObjectListTest, ObjectsAddedDuringTheUpdatePassRunAccordingToTheirSlot) {
  Probe* above = nullptr;
  Probe* below = nullptr;
  auto* maker = new Probe(100, 100);
  maker->onUpdate = [&](Probe&) {
    if (above) return;
    above = new Probe(60, 60, drift);
    below = new Probe(160, 160, stillBlock);
    ASSERT_EQ(objectList.addFrom(12, above), 12);
    ASSERT_EQ(objectList.addFrom(5, below), 5);
  };
  ASSERT_EQ(objectList.addFrom(10, maker), 10);

  objectList.runFrame();
  EXPECT_EQ(above->updates, 1);
  EXPECT_EQ(above->x, 70) << "animated in the same pass";
  EXPECT_EQ(below->updates, 0);
  EXPECT_EQ(viewPixel(160, 160), 41) << "but drawn in this frame";
  EXPECT_EQ(viewPixel(70, 60), 40);

  objectList.runFrame();
  EXPECT_EQ(above->updates, 2);
  EXPECT_EQ(below->updates, 1);
}

TEST_F(ObjectListTest, LowerSlotsLieOnTopAndADeletedObjectIsNeitherDrawnNorKeepsItsSlot) {
  auto* front = new Probe(100, 100, still);
  auto* back = new Probe(104, 104, stillBlock);
  objectList.addFrom(60, front);
  objectList.addFrom(120, back);

  // In slot 70: takes itself out in its update and a newcomer takes its slot in the same pass.
  Probe* newcomer = nullptr;
  objectList.addFrom(70, new Leaver(200, 150, &newcomer));

  objectList.runFrame();
  EXPECT_EQ(viewPixel(104, 104), 40) << "slot 60 over slot 120";
  EXPECT_EQ(viewPixel(111, 111), 41) << "slot 120 where slot 60 does not reach";
  EXPECT_EQ(viewPixel(200, 150), 0) << "the deleted object is not drawn";
  EXPECT_EQ(viewPixel(250, 150), 40);
  EXPECT_EQ(newcomer->updates, 0) << "its slot had been passed";
}

TEST_F(ObjectListTest, ShipSlotsExchangeAfterEveryFrame) {
  auto* lone = new Probe;
  objectList.addFrom(0, lone);
  objectList.runFrame();
  EXPECT_EQ(objectList.slots[0], nullptr);
  EXPECT_EQ(objectList.slots[1], lone);
  objectList.runFrame();
  EXPECT_EQ(objectList.slots[0], lone);

  std::string order;
  auto* other = new Probe;
  objectList.addFrom(0, other);
  lone->onUpdate = [&](Probe&) { order += "A"; };
  other->onUpdate = [&](Probe&) { order += "B"; };
  for (int frame = 0; frame < 4; ++frame) objectList.runFrame();
  EXPECT_EQ(order, "ABBAABBA");
}

// Which profile runs, and whether a blinking object with its shadow flag set steps its blink.
struct BlinkCase {
  const char* name;
  StageBuild profile;
  bool shadowedBlinks;
};
void PrintTo(const BlinkCase& c, std::ostream* os) { *os << c.name; }

class BlinkTest : public ObjectCoreTest, public ::testing::WithParamInterface<BlinkCase> {
 protected:
  StageBuild profile() const override { return GetParam().profile; }
};

// Each blinking object toggles once a frame, in the second pass or while drawing, whatever its
// flag, except where the list has no second pass: there only objects made as the profile makes
// them (flag off) blink, and one whose flag was switched on keeps its phase.
TEST_P(BlinkTest, BlinkingObjectsShowEveryOtherFrameAndMarkNothingWhenHidden) {
  auto* asMade = new Probe(200, 50);
  EXPECT_EQ(asMade->castsShadow(), GetParam().profile.objects.shadowAtCreation);
  auto* shadowed = new Probe(100, 100);
  auto* plain = new Probe(200, 100);
  shadowed->setShadow(1);
  plain->setShadow(0);
  for (Probe* p : {asMade, shadowed, plain}) {
    p->setBlinking(1);
    p->blinkPhase = 0;
    objectList.add(p);
  }
  // Cells under the objects (the shadow box lies elsewhere).
  const auto cellOf = [](int32_t x, int32_t y) { return dirtyGrid.cells[y / 8][x / 8]; };

  for (int frame = 1; frame <= 6; ++frame) {
    std::memset(viewRing, 0, sizeof viewRing);
    initDirtyGrid(dirtyGrid);
    objectList.runFrame();
    const bool plainShows = frame % 2 == 0;  // stepped once a frame, from phase 0
    EXPECT_EQ(viewPixel(200, 100) == 40, plainShows) << "frame " << frame;
    EXPECT_EQ(cellOf(200, 100) == 1, plainShows) << "frame " << frame;
    EXPECT_EQ(viewPixel(200, 50) == 40, plainShows) << "frame " << frame;
    EXPECT_EQ(cellOf(200, 50) == 1, plainShows) << "frame " << frame;
    const bool shadowedShows = GetParam().shadowedBlinks ? plainShows : true;
    EXPECT_EQ(viewPixel(100, 100) == 40, shadowedShows) << "frame " << frame;
    EXPECT_EQ(cellOf(100, 100) == 1, shadowedShows) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, BlinkTest,
                         ::testing::Values(BlinkCase{"Stage2", kStage2, true}, BlinkCase{"Stage5", kStage5, true},
                                           BlinkCase{"Stage6", kStage6, false}, BlinkCase{"Title", kTitle, true}),
                         [](const auto& test) { return std::string(test.param.name); });

class ShadowPassTest : public ObjectCoreTest {
 protected:
  StageBuild profile() const override { return kStage5; }
  void SetUp() override {
    ObjectCoreTest::SetUp();
    pointAtScrollLine();
    for (int32_t i = 0; i < kRingPositions * kPlayfieldWidth; ++i) backgroundRing[i] = static_cast<uint8_t>(i % 7 + 1);
  }
  static uint8_t groundAt(int32_t x, int32_t y) { return backgroundLine[y * kPlayfieldWidth + x]; }
};

// The shadow of a 16 × 16 square drawn from its centre: its 8 × 8 half-scale outline at the
// object's position plus half the drawing offset plus the shadow offset, before any sprite, so
// a sprite drawn over it covers it; its box is marked for the next restore.
TEST_F(ShadowPassTest, ShadowsLieAtHalfTheDrawingOffsetPlusTheShadowOffsetUnderEverySprite) {
  auto* caster = new Probe(100, 100);
  auto* over = new Probe(130, 130);  // covers the shadow's corner 126-133 from 122
  over->setShadow(0);
  caster->setShadowOffset(30, 30);
  objectList.add(over);
  objectList.add(caster);
  objectList.runFrame();
  const int32_t left = 100 - 4 + 30, top = 100 - 4 + 30;  // 126
  for (int32_t y = top - 2; y < top + 10; ++y) {
    for (int32_t x = left - 2; x < left + 10; ++x) {
      const bool underOver = x >= 122 && x < 138 && y >= 122 && y < 138;
      const bool inShadow = x >= left && x < left + 8 && y >= top && y < top + 8;
      const uint8_t expected = underOver ? 40 : inShadow ? static_cast<uint8_t>(groundAt(x, y) + 2) : 0;
      ASSERT_EQ(viewPixel(x, y), expected) << x << ", " << y;
    }
  }
  EXPECT_EQ(dirtyGrid.cells[top / 8][left / 8 - 1], 0);
  EXPECT_EQ(dirtyGrid.cells[(top + 4) / 8][(left + 4) / 8], 1);
}

// drawShadow near view row 200 at the ring's last scroll line, above the view at a small one and
// past x 320: every shadow pixel lands on its own line or is skipped, by comparison of every byte
// of the view ring (guard rows and columns included) against the 8 × 8 shadow of the square.
TEST_F(ShadowPassTest, ShadowsPastTheRingsOrTheRightEdgeStayOnTheirOwnLines) {
  const struct { int32_t scrollLine, x, y; } cases[] = {{207, 100, 179}, {3, 100, -34}, {100, 290, 60}};
  for (const auto& c : cases) {
    scrollLine = c.scrollLine;
    pointAtScrollLine();
    for (int32_t i = 0; i < kViewLines * kViewLineBytes; ++i) viewRing[i] = static_cast<uint8_t>(i % 251);
    std::vector<uint8_t> expected(std::begin(viewRing), std::end(viewRing));
    Probe caster(c.x, c.y);  // the square: its shadow is 8 × 8 from (x − 4 + 30, y − 4 + 30)
    for (int32_t r = 0; r < 8; ++r) {
      for (int32_t k = 0; k < 8; ++k) {
        const int32_t line = c.scrollLine + c.y + 26 + r, column = c.x + 26 + k;
        if (line < 0 || line >= kRingPositions || column < 0 || column >= kPlayfieldWidth) continue;
        expected[static_cast<size_t>((100 + line) * kViewLineBytes + 40 + column)] =
            static_cast<uint8_t>(backgroundRing[line * kPlayfieldWidth + column] + 2);
      }
    }
    caster.drawShadow();
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), viewRing)) << c.scrollLine << ", " << c.x << ", " << c.y;
  }
}

// An invisible object, one with its flag off and one in the hidden half of its blink cast no
// shadow; the hidden one marks nothing either.
TEST_F(ShadowPassTest, HiddenInvisibleAndShadowlessObjectsCastNothing) {
  auto* invisible = new Probe(50, 50);
  invisible->setVisible(0);
  auto* shadowless = new Probe(150, 50);
  shadowless->setShadow(0);
  auto* hidden = new Probe(250, 50);
  hidden->setBlinking(1);
  hidden->blinkPhase = 0;  // toggled to the hidden half by the shadow pass
  for (Probe* p : {invisible, shadowless, hidden}) objectList.add(p);
  initDirtyGrid(dirtyGrid);
  objectList.runFrame();
  for (const auto& [x, y] : {std::pair{76, 76}, std::pair{176, 76}, std::pair{276, 76}}) {
    EXPECT_EQ(viewPixel(x, y), 0) << x;
    EXPECT_EQ(viewPixel(x + 7, y + 7), 0) << x;
  }
  EXPECT_EQ(hidden->blinkPhase, 1);
  EXPECT_EQ(viewPixel(250, 50), 0);
  EXPECT_EQ(dirtyGrid.cells[50 / 8][250 / 8], 0);
  EXPECT_EQ(dirtyGrid.cells[76 / 8][276 / 8], 0);
}

TEST_F(ObjectListTest, InvisibleObjectsNeitherDrawNorBlinkButStillMarkTheirCells) {
  auto* hidden = new Probe(100, 100);
  hidden->setBlinking(1);
  hidden->blinkPhase = 0;
  hidden->setVisible(0);
  objectList.add(hidden);
  objectList.runFrame();
  EXPECT_EQ(viewPixel(100, 100), 0);
  EXPECT_EQ(hidden->blinkPhase, 0);
  EXPECT_EQ(dirtyGrid.cells[12][12], 1);
}

}  // namespace
