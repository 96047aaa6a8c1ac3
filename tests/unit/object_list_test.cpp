// The object list: slot searches and their limits, the order of its passes within a frame,
// layers, blinking, the two ship slots, and the profile's second pass.
#include <memory>
#include <string>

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

// (shadow flag, blinking) of the four objects, and in which frames each shows and marks.
struct BlinkCase {
  SecondPass pass;
  bool shadowedBlinks;  // whether the object with its shadow flag set blinks
};

class BlinkTest : public ObjectCoreTest, public ::testing::WithParamInterface<BlinkCase> {
 protected:
  EngineProfile profile() const override {
    EngineProfile p = kStage2;
    p.objects.secondPass = GetParam().pass;
    return p;
  }
};

TEST_P(BlinkTest, BlinkingObjectsShowEveryOtherFrameAndMarkNothingWhenHidden) {
  auto* shadowed = new Probe(100, 100);
  auto* plain = new Probe(200, 100);
  shadowed->setShadow(1);
  plain->setShadow(0);
  for (Probe* p : {shadowed, plain}) {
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
    const bool plainShows = frame % 2 == 0;  // stepped while drawing, from phase 0
    EXPECT_EQ(viewPixel(200, 100) == 40, plainShows) << "frame " << frame;
    EXPECT_EQ(cellOf(200, 100) == 1, plainShows) << "frame " << frame;
    const bool shadowedShows = GetParam().shadowedBlinks ? plainShows : true;
    EXPECT_EQ(viewPixel(100, 100) == 40, shadowedShows) << "frame " << frame;
    EXPECT_EQ(cellOf(100, 100) == 1, shadowedShows) << "frame " << frame;
  }
}

// Stage 6 has no pass between: an object with its shadow flag set keeps its blink phase.
INSTANTIATE_TEST_SUITE_P(SecondPasses, BlinkTest,
                         ::testing::Values(BlinkCase{SecondPass::blink, true}, BlinkCase{SecondPass::none, false}),
                         [](const auto& test) { return test.param.pass == SecondPass::blink ? "Blink" : "None"; });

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
