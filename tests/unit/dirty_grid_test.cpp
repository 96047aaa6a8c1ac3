// The dirty-cell grid: marking by the algorithm and by the profile's shadow-box switch, the two
// routines no program calls, the restore and its end at the ring's last position, and frames of
// random sprites, shadows, stamps, HUD and scrolls that leave no residue.
#include <algorithm>
#include <random>

#include "frames/playfield.h"
#include "tests/unit/playfield_support.h"

namespace {

using DirtyGridTest = PlayfieldTest;
using Cells = std::set<std::pair<int, int>>;

Cells markedCells(const DirtyGrid& grid) {
  Cells cells;
  for (int r = 2; r < kDirtyRows; ++r)
    for (int c = 0; c < kDirtyColumns; ++c)
      if (grid.cells[r][c]) cells.insert({r, c});
  return cells;
}

Cells rectangle(int r0, int c0, int r1, int c1) {
  Cells cells;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) cells.insert({r, c});
  return cells;
}

TEST_F(DirtyGridTest, ABoxEndingInViewRowsNineToFifteenMarksRowTwo) {
  GameObject object;
  object.setFrame(&frames::objects::corner);  // box 0, 0, 8, 8
  object.setShadow(0);
  const struct {
    int32_t bottom;  // view row of the box's bottom edge
    Cells cells;
  } cases[] = {{8, {}},
               {9, rectangle(2, 12, 2, 14)},
               {15, rectangle(2, 12, 2, 14)},
               {16, rectangle(2, 12, 2, 14)},
               {17, rectangle(2, 12, 3, 14)}};
  for (const auto& c : cases) {
    object.setPosition(100, c.bottom - 8);
    initDirtyGrid(dirtyGrid);
    markDirty(dirtyGrid, object);
    EXPECT_EQ(markedCells(dirtyGrid), c.cells) << c.bottom;
  }
}

struct MarkingProfile {
  const char* name;
  StageBuild profile;
};
void PrintTo(const MarkingProfile& c, std::ostream* os) { *os << c.name; }

class ShadowBoxTest : public PlayfieldTest, public ::testing::WithParamInterface<MarkingProfile> {
 protected:
  StageBuild profile() const override { return GetParam().profile; }
};

// The image box always, the shadow box of an object whose flag is set only where the profile
// marks it: left of and above the view (divisions truncated toward zero), at x 0, below the
// screen and across the first restored row.
TEST_P(ShadowBoxTest, TheShadowBoxIsMarkedOnlyWhereTheProfileSaysSo) {
  GameObject object;
  object.setFrame(&frames::objects::corner);  // box 0, 0, 8, 8; shadow box 30, 30, 34, 34
  const struct {
    int32_t x, y;
    Cells box, shadowBox;
  } cases[] = {
      {-20, -20, {}, rectangle(2, 1, 2, 2)},
      {-10, 100, rectangle(12, 0, 14, 0), rectangle(16, 2, 17, 3)},
      {0, 100, rectangle(12, 0, 14, 1), rectangle(16, 3, 17, 5)},
      {100, 220, rectangle(27, 12, 29, 14), rectangle(31, 16, 32, 17)},
      {100, 9, rectangle(2, 12, 3, 14), rectangle(4, 16, 6, 17)},
  };
  for (const auto& c : cases) {
    object.setPosition(c.x, c.y);
    object.setShadow(0);
    initDirtyGrid(dirtyGrid);
    markDirty(dirtyGrid, object);
    EXPECT_EQ(markedCells(dirtyGrid), c.box) << c.x << ", " << c.y;

    object.setShadow(1);
    Cells expected = c.box;
    if (GetParam().profile.objects.markShadowBox) expected.insert(c.shadowBox.begin(), c.shadowBox.end());
    initDirtyGrid(dirtyGrid);
    markDirty(dirtyGrid, object);
    EXPECT_EQ(markedCells(dirtyGrid), expected) << c.x << ", " << c.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ShadowBoxTest,
                         ::testing::Values(MarkingProfile{"Stage2", kStage2}, MarkingProfile{"Stage5", kStage5},
                                           MarkingProfile{"Stage6", kStage6}, MarkingProfile{"Title", kTitle}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DirtyGrid, AFreshGridHasOnlyItsTopTwoRowsMarked) {
  DirtyGrid grid;
  std::memset(&grid, 7, sizeof grid);
  EXPECT_EQ(&initDirtyGrid(grid), &grid);
  for (int r = 0; r < kDirtyRows; ++r)
    for (int c = 0; c < kDirtyColumns; ++c) ASSERT_EQ(grid.cells[r][c], r < 2 ? 1 : 0) << r << ", " << c;
}

TEST(DirtyGrid, RectanglesMarkEveryEighthPointUpToEightPastTheirEndInsideTheirBounds) {
  const struct {
    int32_t x1, y1, x2, y2;
    Cells cells;
  } cases[] = {
      {0, 16, 0, 16, rectangle(2, 0, 3, 1)},            // x 0, 8; y 16, 24
      {300, 240, 319, 250, rectangle(30, 37, 31, 39)},  // x 324 and y 256 lie outside
      {-10, 0, 5, 10, {{2, 0}}},                        // x -10, -2 and y 0, 8 lie outside
      {4, 100, 4, 100, rectangle(12, 0, 13, 1)},        // x 4, 12; y 100, 108
      {50, 50, 30, 50, {}},                             // x1 past x2 + 8
      {0, 251, 319, 400, {}},                           // below row 250
  };
  for (const auto& c : cases) {
    DirtyGrid grid;
    initDirtyGrid(grid);
    markDirtyRect(grid, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(markedCells(grid), c.cells) << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2;
  }
}

TEST_F(DirtyGridTest, TheRestoreCopiesTheTopRowsAndMarkedCellsUpToTheRingsLastPosition) {
  for (int32_t i = 0; i < kRingPositions * kPlayfieldWidth; ++i) backgroundRing[i] = static_cast<uint8_t>(1 + i % 251);
  std::memset(viewRing, 0xEE, sizeof viewRing);
  scrollLine = 207;  // view row 208 is ring position 415, the last
  pointAtScrollLine();
  initDirtyGrid(dirtyGrid);
  dirtyGrid.cells[5][3] = 1;
  dirtyGrid.cells[26][10] = 1;  // view rows 208-215
  restoreDirty(dirtyGrid);

  for (int32_t y = -20; y < 230; ++y)
    for (int32_t x = -40; x < 360; ++x) {
      const bool copied =
          x >= 0 && x < 320 && ((y >= 0 && y < 16) || (y / 8 == 5 && x / 8 == 3) || (y == 208 && x / 8 == 10));
      ASSERT_EQ(viewPixel(x, y), copied ? groundPixel(x, y) : 0xEE) << x << ", " << y;
    }
  EXPECT_TRUE(markedCells(dirtyGrid).empty());
}

// Frames as a stage plays them, with everything that draws: sprites of every size anywhere in
// the margins, with and without shadows, some blinking; craters stamped into the ground; the
// HUD of one or two players; scrolls of 0 to 94 lines.
class ResidueTest : public PlayfieldTest, public ::testing::WithParamInterface<bool> {
 protected:
  StageBuild profile() const override {
    StageBuild p = kStage2;
    p.objects.markShadowBox = GetParam();
    return p;
  }
};

// Stamps a crater now and then, at stamping time: before any sprite or shadow is drawn.
struct Stamper : GameObject {
  explicit Stamper(std::mt19937& r) : random(r) {
    setAnimated(0);
    setFrame(&frames::playfield::crater);
    setVisible(0);
  }
  void update() override {
    if (random() % 3 == 0)
      stampFrame(static_cast<int32_t>(random() % 360) - 20, static_cast<int32_t>(random() % 240) - 20,
                 frames::playfield::crater);
  }
  std::mt19937& random;
};

// Takes a new frame, place, shadow and blink every frame; draws its shadow in its update, as
// the shadow pass would, when the profile marks shadows.
struct Wanderer : GameObject {
  Wanderer(std::mt19937& r, bool shadows) : random(r), drawsShadows(shadows) {
    setAnimated(0);
    setFrame(&frames::playfield::disc32);
  }
  void update() override {
    static const Frame* const kFrames[] = {&frames::playfield::disc32,  &frames::playfield::ring40,
                                           &frames::playfield::craft48, &frames::playfield::disc56,
                                           &frames::playfield::craft64, &frames::playfield::crater};
    setFrame(kFrames[random() % 6]);
    setShadow(random() % 2 ? 1 : 0);
    const bool blinks = !castsShadow() && random() % 4 == 0;
    setBlinking(blinks ? 1 : 0);
    const int32_t below = castsShadow() ? std::max(box[3], shadowBox[3]) : box[3];
    const int32_t left = -40 - box[0], right = 360 - box[2];
    const int32_t top = -60, bottom = std::min(260, kRingPositions - 1 - scrollLine - below);
    setPosition(left + static_cast<int32_t>(random() % (right - left + 1)),
                top + static_cast<int32_t>(random() % (bottom - top + 1)));
    if (castsShadow() && drawsShadows)
      drawShadowSpans(x + shadowDrawOffsetX + shadowOffsetX, y + shadowDrawOffsetY + shadowOffsetY, shadowSpans);
  }
  std::mt19937& random;
  bool drawsShadows;
};

TEST_P(ResidueTest, EveryRestoreLeavesCleanGroundAndTouchesNothingPastTheRing) {
  std::mt19937 random(GetParam() ? 11 : 12);
  loadFixtureMap(14);
  tileMap.fillScreen();
  installTestFont();
  HudIcons icons;
  std::string why;
  ASSERT_TRUE(findHudIcons(frames::hudtest::frameSet, icons, why)) << why;
  p1BombCounter.setAnimation(icons.bomb);
  p2BombCounter.setAnimation(icons.bomb);
  p1LifeCounter.setAnimation(icons.life[0]);
  p2LifeCounter.setAnimation(icons.life[1]);
  Player* ships[2] = {presentShip(1), presentShip(2)};

  objectList.add(new Stamper(random));
  for (int i = 0; i < 40; ++i) objectList.add(new Wanderer(random, GetParam()));
  // Ring positions 416 on: the bottom margin, which nothing here reaches.
  uint8_t* past = viewRing + (100 + kRingPositions) * kViewLineBytes;
  const size_t pastBytes = (kViewLines - 100 - kRingPositions) * kViewLineBytes;
  std::memset(past, 0xA5, pastBytes);

  int framesShowingSprites = 0;
  for (int frame = 0; frame < 400; ++frame) {
    player1 = random() % 4 ? ships[0] : nullptr;
    player2 = random() % 2 ? ships[1] : nullptr;
    credits = static_cast<int32_t>(random() % 2);
    cameraX = static_cast<int32_t>(random() % 65);
    for (HudCounter* counter : {&p1BombCounter, &p2BombCounter, &p1LifeCounter, &p2LifeCounter})
      counter->setCount(static_cast<int32_t>(random() % 9));
    switch (random() % 4) {
      case 0:
        tileMap.scrollFrame();
        break;
      case 1:
        tileMap.scrollFrameBy(frame % 25 == 0 ? 94 : static_cast<int32_t>(random() % 5));
        break;
      default:
        tileMap.scrollFrameHalf();
    }

    const int32_t lastRow = std::min(319, kRingPositions - 1 - scrollLine);
    for (int32_t r = 0; r <= lastRow; ++r)
      ASSERT_EQ(std::memcmp(viewRingLine(scrollLine + r), groundRingLine(scrollLine + r), kPlayfieldWidth), 0)
          << "frame " << frame << ", view row " << r;
    for (int r = 0; r < kDirtyRows; ++r)
      for (int c = 0; c < kDirtyColumns; ++c) ASSERT_EQ(dirtyGrid.cells[r][c], r < 2 ? 1 : 0) << r << ", " << c;
    for (size_t i = 0; i < pastBytes; ++i) ASSERT_EQ(past[i], 0xA5) << "frame " << frame;

    for (int32_t y = 0; y < kViewRows && frame > 0; ++y)
      if (std::memcmp(linear(0xA0000) + y * kScreenWidth, viewRingLine(scrollLine + y) + cameraX, kScreenWidth)) {
        ++framesShowingSprites;
        break;
      }
  }
  EXPECT_GT(framesShowingSprites, 300);
  player1 = player2 = nullptr;
  for (Player* ship : ships) delete ship;
}

INSTANTIATE_TEST_SUITE_P(Profiles, ResidueTest, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "ShadowBoxes" : "BoxesOnly"; });

}  // namespace
