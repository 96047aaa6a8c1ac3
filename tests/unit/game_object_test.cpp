// The object base: animation timing, frame geometry and the shadow box, visibility, collision
// edges, drawing that stays inside the back buffer, and the dirty cells an object marks.
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "tests/unit/object_core_support.h"

namespace {

using namespace frames::objects;
using GameObjectTest = ObjectCoreTest;

TEST_F(GameObjectTest, TheBannerStepsKeepTheirDesignedTiming) {
  GameObject banner;
  banner.setAnimation(bannerIn);
  banner.setPosition(-40, 100);
  // (frame, step after it, x after it)
  const struct {
    int frame, step, x;
  } expected[] = {{1, 0, -30},  {19, 0, 150}, {20, 1, 150}, {60, 1, 150}, {61, 2, 160},
                  {62, 2, 170}, {80, 2, 350}, {81, 3, 350}, {200, 3, 350}};
  int frame = 0;
  for (const auto& e : expected) {
    while (frame < e.frame) {
      banner.animate();
      ++frame;
    }
    EXPECT_EQ(banner.step, e.step) << "frame " << e.frame;
    EXPECT_EQ(banner.x, e.x) << "frame " << e.frame;
  }
  EXPECT_EQ(banner.y, 100);
}

TEST_F(GameObjectTest, ASelfRepeatingStepMovesEveryFrameAndASetStepLastsTheSettingFramePlusItsTicks) {
  GameObject drifter;
  drifter.setAnimation(drift);
  drifter.setPosition(0, 50);
  for (int frame = 1; frame <= 30; ++frame) {
    drifter.animate();
    ASSERT_EQ(drifter.x, 10 * frame);
    ASSERT_EQ(drifter.stepTicks, 0);
  }

  // hold: step 1 moves 1 a frame for ticks 2, then step 2 (frame `corner`, no movement).
  GameObject held;
  held.setAnimation(hold);
  held.setPosition(100, 100);
  held.setAnimStep(1);  // the setting frame: no movement, frame taken
  EXPECT_EQ(held.x, 100);
  EXPECT_EQ(held.frame, &block);
  held.animate();
  held.animate();
  EXPECT_EQ(held.step, 1);
  EXPECT_EQ(held.x, 102);
  held.animate();
  EXPECT_EQ(held.step, 2);
  EXPECT_EQ(held.frame, &corner);
  EXPECT_EQ(held.x, 102);
}

TEST_F(GameObjectTest, AFrozenObjectDoesNotAnimate) {
  GameObject frozen;
  frozen.setAnimation(drift);
  frozen.setAnimated(0);
  frozen.animate();
  EXPECT_EQ(frozen.x, 0);
}

TEST_F(GameObjectTest, FrameSettingTakesTheGeometryAndHalvesItForTheShadow) {
  GameObject object;
  object.setFrame(&banner);
  EXPECT_EQ(std::vector<int32_t>(object.box, object.box + 4), (std::vector<int32_t>{-49, -10, 50, 11}));
  EXPECT_EQ(std::vector<int32_t>(object.shadowBox, object.shadowBox + 4), (std::vector<int32_t>{6, 25, 55, 35}));
  EXPECT_EQ(object.shadowDrawOffsetX, -24);
  EXPECT_EQ(object.shadowDrawOffsetY, -5);
  EXPECT_EQ(object.drawOffsetX, -49);
  EXPECT_EQ(object.sprite, banner.sprite);
  EXPECT_EQ(object.shadowSpans, banner.shadowSpans);

  object.setShadowOffset(10, -4);
  EXPECT_EQ(std::vector<int32_t>(object.shadowBox, object.shadowBox + 4), (std::vector<int32_t>{-14, -9, 35, 1}));

  object.setFrame(&trio);
  EXPECT_EQ(object.hitLeft[2], trio.hitLeft[2]);
  EXPECT_EQ(object.hitTop[1], trio.hitTop[1]);
  EXPECT_EQ(object.hitRight[1], trio.hitRight[1]);
  EXPECT_EQ(object.hitBottom[2], trio.hitBottom[2]);
}

TEST_F(GameObjectTest, HidingMovesTheHitRectanglesAwayAndTheNextFrameBringsThemBack) {
  GameObject object;
  object.setFrame(&trio);
  object.setVisible(0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(object.hitLeft[k], -100);
    EXPECT_EQ(object.hitTop[k], -100);
    EXPECT_EQ(object.hitRight[k], -100);
    EXPECT_EQ(object.hitBottom[k], -100);
  }
  EXPECT_EQ(std::vector<int32_t>(object.box, object.box + 4), (std::vector<int32_t>{-10, -10, 10, 10}));

  object.setFrame(&square);  // an invisible object is touchable again from its next frame
  EXPECT_EQ(object.visible, 0);
  EXPECT_EQ(object.hitLeft[0], -8);
  EXPECT_EQ(object.hitBottom[2], 8);

  object.setVisible(0);
  object.setVisible(1);
  EXPECT_EQ(object.hitRight[1], 8);
}

// The trio frame's rectangles lie in three of its corners; at (86, 117) the second object's
// rectangle 1 shares an edge with the first's rectangle 2 and no other pair meets.
TEST_F(GameObjectTest, CollisionEdgesAreInclusiveAndEveryRectanglePairCounts) {
  struct Case {
    const char* what;
    const Frame* a;
    int32_t ax, ay;
    bool aHidden;
    const Frame* b;
    int32_t bx, by;
    bool bHidden;
    bool touch;
  };
  const Case cases[] = {
      {"shared edge", &square, 100, 100, false, &square, 116, 100, false, true},
      {"shared corner", &square, 100, 100, false, &square, 116, 116, false, true},
      {"1-pixel gap across", &square, 100, 100, false, &square, 117, 100, false, false},
      {"1-pixel gap down", &square, 100, 100, false, &square, 100, 117, false, false},
      {"diagonal gap", &square, 100, 100, false, &square, 117, 117, false, false},
      {"rectangle 2 on rectangle 1", &trio, 100, 100, false, &trio, 86, 117, false, true},
      {"rectangle 2 a pixel off rectangle 1", &trio, 100, 100, false, &trio, 87, 117, false, false},
      {"invisible at (160, 150) on (60, 50)", &square, 160, 150, true, &square, 60, 50, false, true},
      {"invisible at (160, 150) off (60, 50)", &square, 160, 150, true, &square, 80, 50, false, false},
      {"two invisible at one spot", &square, 40, 40, true, &trio, 40, 40, true, true},
  };
  for (const Case& c : cases) {
    GameObject a, b;
    a.setFrame(c.a);
    a.setPosition(c.ax, c.ay);
    if (c.aHidden) a.setVisible(0);
    b.setFrame(c.b);
    b.setPosition(c.bx, c.by);
    if (c.bHidden) b.setVisible(0);
    EXPECT_EQ(a.collidesWith(b), c.touch) << c.what;
    EXPECT_EQ(b.collidesWith(a), c.touch) << c.what << ", the other way";
  }
}

TEST_F(GameObjectTest, DrawingStoresTheFrameInsideTheMarginsAndNothingOutsideTheBuffer) {
  // Partly in the left margin: drawn exactly, margin included.
  auto* edge = new Probe(-30, 40);
  objectList.add(edge);
  // Far outside: whatever part of the routine's stores would land outside the buffer is cut away
  // (the sanitizers watch the buffer's ends).
  for (auto [x, y] : {std::pair{5000, 100}, std::pair{100, -5000}, std::pair{-5000, 5000}, std::pair{5000, -5000},
                      std::pair{-5000, -100}}) {
    auto* far = new Probe(x, y, bannerIn);
    far->setAnimated(0);
    objectList.add(far);
  }
  objectList.runFrame();

  for (int32_t y = 30; y < 50; ++y) {
    for (int32_t x = -40; x < 0; ++x) {
      const bool inside = x >= -38 && x < -22 && y >= 32 && y < 48;
      ASSERT_EQ(viewPixel(x, y), inside ? 40 : 0) << x << ", " << y;
    }
  }
  EXPECT_EQ(std::count(std::begin(viewRing), std::end(viewRing), 40), 16 * 16);
}

// (row, column) cells an object marks.
std::set<std::pair<int, int>> markedCells(const GameObject& object) {
  initDirtyGrid(dirtyGrid);
  markDirty(dirtyGrid, object);
  std::set<std::pair<int, int>> cells;
  for (int r = 2; r < kDirtyRows; ++r)
    for (int c = 0; c < kDirtyColumns; ++c)
      if (dirtyGrid.cells[r][c]) cells.insert({r, c});
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < kDirtyColumns; ++c) EXPECT_EQ(dirtyGrid.cells[r][c], 1) << "rows 0 and 1 stay marked";
  return cells;
}

std::set<std::pair<int, int>> rectangle(int r0, int c0, int r1, int c1) {
  std::set<std::pair<int, int>> cells;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) cells.insert({r, c});
  return cells;
}

TEST_F(GameObjectTest, MarkingCoversTheBoxAndTheShadowBoxWithinTheGrid) {
  GameObject object;
  object.setFrame(&corner);  // box 0, 0, 8, 8
  object.setShadow(0);

  object.setPosition(0, 100);  // the right and bottom edges reach 7 pixels on
  EXPECT_EQ(markedCells(object), rectangle(12, 0, 14, 1));

  object.setShadow(1);  // shadow box (30, 30, 34, 34)
  auto withShadow = rectangle(12, 0, 14, 1);
  withShadow.merge(rectangle(16, 3, 17, 5));
  EXPECT_EQ(markedCells(object), withShadow);
  object.setShadow(0);

  object.setPosition(0, 0);  // ends above view row 16
  EXPECT_TRUE(markedCells(object).empty());

  object.setPosition(312, 220);  // below the screen and at the right edge: cut to row and column 39
  EXPECT_EQ(markedCells(object), rectangle(27, 39, 29, 39));
  object.setPosition(316, 300);
  EXPECT_EQ(markedCells(object), rectangle(37, 39, 39, 39));

  for (auto [x, y] : {std::pair{5000, 100}, std::pair{-5000, 100}, std::pair{100, -5000}, std::pair{100, 5000}}) {
    object.setPosition(x, y);
    EXPECT_TRUE(markedCells(object).empty()) << x << ", " << y;
  }

  object.setPosition(100, 100);
  object.blinkPhase = 1;  // hidden by its blink: not drawn, nothing marked
  EXPECT_TRUE(markedCells(object).empty());
}

}  // namespace
