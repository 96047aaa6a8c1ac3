// The HUD: numbers in nine places, texts in the font, icon rows, the marquee and the layout from
// the screen window's edge. The test font paints every glyph in a colour of its own (digits
// 100-109, letters 110-135), so one pixel at a place tells which glyph was drawn there.
#include <algorithm>
#include <climits>

#include "tests/unit/playfield_support.h"

namespace {

class HudTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    installTestFont();
    std::string why;
    ASSERT_TRUE(findHudIcons(frames::hudtest::frameSet, icons, why)) << why;
    std::memset(viewRing, 0, sizeof viewRing);
  }

  // The glyph whose top-left pixel lies at (x, y), ' ' for none.
  static char glyphAt(int32_t x, int32_t y) {
    const uint8_t colour = viewPixel(x, y);
    if (colour >= 100 && colour < 110) return static_cast<char>('0' + colour - 100);
    if (colour >= 110 && colour < 136) return static_cast<char>('A' + colour - 110);
    return ' ';
  }
  // n places 7 pixels apart from (x, y).
  static std::string glyphsAt(int32_t x, int32_t y, int32_t n) {
    std::string text;
    for (int32_t i = 0; i < n; ++i) text += glyphAt(x + 7 * i, y);
    return text;
  }
  static int32_t count(uint8_t colour) {
    return static_cast<int32_t>(std::count(std::begin(viewRing), std::end(viewRing), colour));
  }

  void twoPlayersPlaying();
  void expectPartsPlacedFrom(int32_t edge);

  HudIcons icons;
};

TEST_F(HudTest, NumbersFillNinePlacesWithLeadingZerosOrShowTheirLastEightDigits) {
  const struct {
    int32_t value;
    const char* shown;
  } cases[] = {
      {0, "000000000"},        {1234, "000001234"},      {12345678, "012345678"},
      {99999999, "099999999"}, {123456789, " 23456789"}, {2147483647, " 47483647"},
      {-1, " 94967295"},       {INT32_MIN, " 47483648"}, {100000000, " 00000000"},
  };
  for (const auto& c : cases) {
    std::memset(viewRing, 0, sizeof viewRing);
    drawNumber(30, 40, c.value);
    EXPECT_EQ(glyphsAt(30, 40, 9), c.shown) << c.value;
    EXPECT_EQ(glyphAt(30 - 7, 40), ' ');
    EXPECT_EQ(glyphAt(30 + 63, 40), ' ');
  }
}

TEST_F(HudTest, TextsDrawDigitsAndCapitalsSevenPixelsApartAndNothingElse) {
  drawText(50, 60, "1P");
  EXPECT_EQ(glyphsAt(50, 60, 3), "1P ");
  EXPECT_EQ(viewPixel(53, 65), 101) << "the 1 is four pixels wide";
  EXPECT_EQ(viewPixel(54, 60), 0);
  EXPECT_EQ(viewPixel(62, 65), 125) << "P is six";

  std::memset(viewRing, 0, sizeof viewRing);
  drawText(50, 60, "a.P-z Q!");
  EXPECT_EQ(glyphsAt(50, 60, 8), "  P   Q ");
  EXPECT_EQ(count(0), kViewLines * kViewLineBytes - 2 * 36);

  std::memset(viewRing, 0, sizeof viewRing);
  drawTextN(50, 60, "ABCDEF", 4);
  EXPECT_EQ(glyphsAt(50, 60, 6), "ABCD  ");
  drawTextN(50, 80, "AB", 12);
  EXPECT_EQ(glyphsAt(50, 80, 12), "AB          ");
}

TEST_F(HudTest, CountersDrawTheirRowAndMarkItsCells) {
  p1LifeCounter.setAnimation(icons.life[0]);  // 14 × 14, colour 150
  p2LifeCounter.setAnimation(icons.life[1]);  // 16 × 16, colour 151
  p1LifeCounter.setCount(3);
  p2LifeCounter.setCount(3);
  p1LifeCounter.draw(40, 100);
  p2LifeCounter.draw(260, 150);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(viewPixel(40 + 16 * i, 100), 150) << i;
    EXPECT_EQ(dirtyGrid.cells[100 / 8][(40 + 16 * i) / 8], 1) << i;
    EXPECT_EQ(viewPixel(260 - 16 * i, 150), 151) << "player 2's row runs leftwards";
    EXPECT_EQ(dirtyGrid.cells[150 / 8][(260 - 16 * i) / 8], 1) << i;
  }
  EXPECT_EQ(count(150), 3 * 14 * 14);
  EXPECT_EQ(count(151), 3 * 16 * 16);
}

TEST_F(HudTest, AnEmptyCounterStillStepsItsAnimationAndOneWithoutAnimationDoesNothing) {
  p1BombCounter.setAnimation(icons.bomb);  // 140 for two frames, then 141 for two
  p1BombCounter.setCount(0);
  for (int frame = 1; frame <= 2; ++frame) {
    p1BombCounter.draw(100, 100);
    EXPECT_EQ(count(140) + count(141), 0);
  }
  EXPECT_EQ(p1BombCounter.step, 1) << "step 0 is shown for two frames";
  p1BombCounter.setCount(1);
  p1BombCounter.draw(100, 100);
  EXPECT_EQ(viewPixel(100, 100), 141);

  initDirtyGrid(dirtyGrid);
  p2BombCounter.setCount(5);
  p2BombCounter.draw(100, 100);  // no animation given
  EXPECT_EQ(p2BombCounter.frame, nullptr);
  EXPECT_EQ(count(140) + count(141), 12 * 12);
  for (int r = 2; r < kDirtyRows; ++r)
    for (int c = 0; c < kDirtyColumns; ++c) EXPECT_EQ(dirtyGrid.cells[r][c], 0) << r << ", " << c;
}

TEST_F(HudTest, CountsOnlyGoDownToZero) {
  p1LifeCounter.setCount(2);
  for (int32_t expected : {1, 0, 0}) {
    p1LifeCounter.decrement();
    EXPECT_EQ(p1LifeCounter.count, expected);
  }
}

TEST_F(HudTest, AHugeCountDrawsOnlyTheIconsInsideTheBufferAndKeepsTheCount) {
  p1LifeCounter.setAnimation(icons.life[0]);  // box -7 … 7
  p2LifeCounter.setAnimation(icons.life[1]);  // box -8 … 8
  p1LifeCounter.setCount(INT32_MAX);
  p2LifeCounter.setCount(INT32_MAX);
  p1LifeCounter.draw(16, 16);   // icons at 16, 32, … 352: the last whose right edge stays within 360
  p2LifeCounter.draw(240, 40);  // icons at 240, 224, … -32: the last whose left edge stays within -40
  EXPECT_EQ(p1LifeCounter.count, INT32_MAX);
  EXPECT_EQ(count(150), 22 * 14 * 14);
  EXPECT_EQ(count(151), 18 * 16 * 16);
  EXPECT_EQ(viewPixel(352 + 6, 16), 150);
  EXPECT_EQ(viewPixel(-32 - 8, 40), 151);
}

// The marquee window of an absent player: 12 characters of the title or the continue text.
TEST_F(HudTest, TheMarqueeScrollsOneCharacterEveryFiveFrames) {
  player2 = presentShip(2);
  credits = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    std::memset(viewRing, 0, sizeof viewRing);
    drawHud(0, playerPresent);
    if (frame == 1) {
      EXPECT_EQ(glyphsAt(4, 2, 12), std::string(12, ' '));
    }
    if (frame == 59) {
      EXPECT_EQ(glyphsAt(4, 2, 12), " PELK STUDIO");
    }
  }
  EXPECT_EQ(marqueeStart, 12);
  EXPECT_EQ(glyphAt(4, 2), 'P');
  EXPECT_EQ(glyphsAt(4, 2, 12), "PELK STUDIO ");

  // Both absent: both windows show the same characters and the text moves twice as fast.
  delete player2;
  player2 = nullptr;
  credits = 2;
  marqueeFrame = marqueeStart = 0;
  for (int frame = 1; frame <= 30; ++frame) drawHud(0, playerPresent);
  EXPECT_EQ(marqueeStart, 12);
  std::memset(viewRing, 0, sizeof viewRing);
  drawHud(0, playerPresent);  // frame 61 and 62 of the counter: still 12
  EXPECT_EQ(glyphsAt(4, 2, 12), "PUSH START B");
  EXPECT_EQ(glyphsAt(164, 2, 12), "PUSH START B");

  // Near the end of the text the window runs out of characters.
  marqueeFrame = 1;
  marqueeStart = 35;
  std::memset(viewRing, 0, sizeof viewRing);
  drawHud(0, playerPresent);
  EXPECT_EQ(glyphsAt(4, 2, 12), "NTINUE      ");
  // Past the last start it begins again.
  marqueeFrame = 4;
  marqueeStart = 39;
  drawHud(0, playerPresent);
  EXPECT_EQ(marqueeStart, 0);
}

// The engine knows no ships: the frame tail says which players the HUD shows.
TEST_F(HudTest, TheFrameTailSaysWhichPlayersTheHudShows) {
  player1 = presentShip(1);
  credits = 0;
  const struct {
    const char* tail;
    const FrameTail& installed;
    const char* player1Part;
  } cases[] = {{"a program without ships", kWindowTail, "  "}, {"a program with ships", kPlayersWindowTail, "1P"}};
  for (const auto& c : cases) {
    std::memset(viewRing, 0, sizeof viewRing);
    marqueeFrame = marqueeStart = 0;
    drawHud(0, c.installed.playerPresent);
    EXPECT_EQ(glyphsAt(4, 2, 2), c.player1Part) << c.tail;
    EXPECT_EQ(glyphsAt(164, 2, 2), "  ") << c.tail << ": player 2 is not in the game";
  }
}

// Draws the whole HUD of two present players from `edge` and checks where each part landed.
void HudTest::expectPartsPlacedFrom(int32_t edge) {
  // Each edge from the bomb icon's first frame.
  p1BombCounter.setAnimation(icons.bomb);
  p2BombCounter.setAnimation(icons.bomb);
  p1LifeCounter.setAnimation(icons.life[0]);
  p2LifeCounter.setAnimation(icons.life[1]);
  std::memset(viewRing, 0, sizeof viewRing);
  initDirtyGrid(dirtyGrid);
  drawHud(edge, playerPresent);
  EXPECT_EQ(glyphsAt(edge + 4, 2, 2), "1P") << edge;
  EXPECT_EQ(glyphsAt(edge + 28, 2, 9), "000001234");
  EXPECT_EQ(glyphsAt(edge + 164, 2, 2), "2P");
  EXPECT_EQ(glyphsAt(edge + 188, 2, 9), "000056789");
  const struct {
    int32_t x, y;
    uint8_t colour;
  } placed[] = {{edge + 10, 192, 140}, {edge + 26, 192, 140}, {edge + 246, 192, 140}, {edge + 230, 192, 140},
                {edge + 16, 16, 150},  {edge + 32, 16, 150},  {edge + 240, 16, 151},  {edge + 224, 16, 151}};
  for (const auto& icon : placed) {
    EXPECT_EQ(viewPixel(icon.x, icon.y), icon.colour) << edge << ": " << icon.x << ", " << icon.y;
    EXPECT_EQ(dirtyGrid.cells[icon.y / 8][icon.x / 8], 1);
  }
  EXPECT_EQ(count(140), 4 * 12 * 12);
  EXPECT_EQ(count(150), 2 * 14 * 14);
  EXPECT_EQ(count(151), 2 * 16 * 16);
}

void HudTest::twoPlayersPlaying() {
  for (HudCounter* counter : {&p1BombCounter, &p2BombCounter, &p1LifeCounter, &p2LifeCounter}) counter->setCount(2);
  p1Score = 1234;
  p2Score = 56789;
  player1 = presentShip(1);
  player2 = presentShip(2);
}

TEST_F(HudTest, ThePlayersPartsArePlacedFromTheWindowsEdge) {
  twoPlayersPlaying();
  for (int32_t edge : {0, 64}) expectPartsPlacedFrom(edge);
  EXPECT_EQ(marqueeFrame, 0) << "no marquee while both play";
}

// The camera's own window and the window that follows half the camera, at its ends and between.
TEST_F(HudTest, EachWindowsEdgeFollowsTheCameraByItsOwnRule) {
  twoPlayersPlaying();
  const struct {
    int32_t (*edge)();
    int32_t cameraX, expected;
  } cases[] = {
      {cameraEdge, 0, 0},      {cameraEdge, 32, 32},     {cameraEdge, 63, 63},
      {halfWindowEdge, 0, 16}, {halfWindowEdge, 32, 32}, {halfWindowEdge, 63, 47},
  };
  for (const auto& c : cases) {
    cameraX = c.cameraX;
    ASSERT_EQ(c.edge(), c.expected) << c.cameraX;
    expectPartsPlacedFrom(c.edge());
  }
}

TEST(HudArt, FontsAndIconsAreFoundByNameOrRefusedNamingWhatIsMissing) {
  std::string why;
  EXPECT_FALSE(installFont(frames::objects::frameSet, why));
  EXPECT_NE(why.find("frame set objects has no frame digit0"), std::string::npos) << why;
  HudIcons icons;
  EXPECT_FALSE(findHudIcons(frames::objects::frameSet, icons, why));
  EXPECT_NE(why.find("frame set objects has no animation bombIcon"), std::string::npos) << why;
  EXPECT_EQ(icons.bomb, nullptr);

  ASSERT_TRUE(installFont(frames::hudtest::frameSet, why)) << why;
  EXPECT_EQ(digitFrames[7], &frames::hudtest::digit7);
  EXPECT_EQ(letterFrames[25], &frames::hudtest::letterZ);
  ASSERT_TRUE(findHudIcons(frames::hudtest::frameSet, icons, why)) << why;
  EXPECT_EQ(icons.life[1], frames::hudtest::lifeIcon1);
}

}  // namespace
