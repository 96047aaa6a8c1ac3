// The two-layer playfield: the first screen of both layers, the rows each layer walks through,
// scrolling and still frames as composed on the screen, the composer against a pixel-by-pixel
// reference, the tile lookup on the ground, and the loader's refusal of layers that differ.
#include <deque>
#include <random>

#include "engine/compose_frame.h"
#include "tests/unit/playfield_support.h"

namespace {

// The upper layer's tile set is the fixture's 16 tiles and a clear tile 16. Its map shows a
// fixture tile in every third column, shifted five rows against the ground's, so a pixel names
// its upper row (mod 16) and tile line, and the other columns are clear.
constexpr int32_t kClearTile = kFixtureTiles;
constexpr int32_t kUpperShift = 5;

int32_t upperTile(int32_t row, int32_t column) {
  return column % 3 == 0 ? fixtureTile(row + kUpperShift, column) : kClearTile;
}

uint8_t upperPixel(int32_t row, int32_t line, int32_t x) {
  const int32_t tile = upperTile(row, x / 16);
  return tile == kClearTile ? 0 : static_cast<uint8_t>(tile * 16 + line);
}

std::vector<uint8_t> layerTiles() {
  std::vector<uint8_t> tiles = fixtureTileEntry();
  tiles.resize(tiles.size() + 256, 0);
  return tiles;
}

std::vector<uint8_t> upperMapEntry(int32_t width, int32_t height) { return fixtureMapEntry(width, height, upperTile); }

// The upper line that scrolls in after `l`: after row 0 comes row 0 again.
MapLine upperLineAbove(MapLine l) {
  if (l.line > 0) return {l.row, l.line - 1};
  return {l.row == 0 ? 0 : l.row - 1, 15};
}

class TwoLayerMapTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    installFrameTail({runObjectList, cameraEdge, presentLayers, noPlayerPresent});
  }

  void loadLayers(int32_t height) {
    openArchiveOf(
        {{"g.map", fixtureMapEntry(20, height)}, {"u.map", upperMapEntry(20, height)}, {"g.til", layerTiles()}});
    std::string why;
    ASSERT_TRUE(tileMap.tryLoadLayers("g.map", "u.map", "g.til", why)) << why;
  }

  static uint8_t upperRingPixel(int32_t position, int32_t x) {
    return tileMap.upperRing[static_cast<size_t>(position) * kPlayfieldWidth + x];
  }

  // The screen as the two layers should show it: the upper line over the ground line, the
  // ground from column 16 + cameraX / 2, the upper layer from cameraX.
  static void expectScreen(const std::deque<MapLine>& ground, const std::deque<MapLine>& upper, const char* when) {
    for (int32_t y = 0; y < kViewRows; ++y)
      for (int32_t x = 0; x < kScreenWidth; ++x) {
        const uint8_t u = upperPixel(upper[y].row, upper[y].line, cameraX + x);
        const uint8_t expected = u ? u : fixturePixel(ground[y].row, ground[y].line, 16 + cameraX / 2 + x);
        ASSERT_EQ(screenPixel(x, y), expected) << when << " cameraX " << cameraX << " at " << x << ", " << y;
      }
  }
};

// The first screen: the ground as a single-layer map fills it, and 200 upper lines at ring
// positions 207 down to 8, the first of them already starting row height − 2.
TEST_F(TwoLayerMapTest, TheFillLeavesBothRingsFullAndTheUpperRingEightLinesShort) {
  for (int32_t height : {14, 40}) {
    SetUp();
    loadLayers(height);
    EXPECT_EQ(tileMap.upperScrollLine, 0);
    EXPECT_EQ(tileMap.upperRow, height - 1);
    tileMap.fillScreen();
    EXPECT_EQ(stageProgress, 200);
    EXPECT_EQ(scrollLine, 0);
    EXPECT_EQ(tileMap.upperScrollLine, 8);
    EXPECT_EQ(tileMap.row, height - 13);
    EXPECT_EQ(tileMap.upperRow, height - 14);
    for (int32_t y = 0; y < kViewRows; ++y) {
      const MapLine ground = y >= 192 ? MapLine{height - 1, y - 192} : MapLine{height - 2 - (191 - y) / 16, y % 16};
      const MapLine upper{height - 2 - (199 - y) / 16, (y + 8) % 16};
      for (int32_t x = 0; x < kPlayfieldWidth; ++x) {
        ASSERT_EQ(viewPixel(x, y), fixturePixel(ground.row, ground.line, x)) << height << ": " << x << ", " << y;
        ASSERT_EQ(upperRingPixel(8 + y, x), upperPixel(upper.row, upper.line, x)) << height << ": " << x << ", " << y;
        ASSERT_EQ(upperRingPixel(8 + y + kRingHalf, x), upperRingPixel(8 + y, x));
      }
    }
    for (int32_t p = 0; p < 8; ++p)
      for (int32_t x = 0; x < kPlayfieldWidth; ++x) ASSERT_EQ(upperRingPixel(p, x), 0) << "untouched position " << p;
    TearDown();
  }
}

// Each row that begins, in order, from the load on: the ground loops from row 1 back to
// height − 1; the upper layer never shows height − 1 and stays at row 0 once there.
TEST_F(TwoLayerMapTest, TheRowSequencesOfBothLayers) {
  const struct {
    int32_t height;
    std::vector<int32_t> groundRows, upperRows;
  } cases[] = {
      {14,
       {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 13, 12},
       {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {2, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SetUp();
    loadLayers(c.height);
    std::vector<int32_t> groundRows{tileMap.row}, upperRows;
    for (int32_t i = 0; i < 200; ++i) {
      tileMap.lineStep();
      if (scrollLine % 16 == 15) groundRows.push_back(tileMap.row);
      tileMap.upperLineStep();
      if (tileMap.upperScrollLine % 16 == 15) upperRows.push_back(tileMap.upperRow);
    }
    while (groundRows.size() < c.groundRows.size() || upperRows.size() < c.upperRows.size()) {
      const int32_t g = scrollLine, u = tileMap.upperScrollLine;
      tileMap.scrollFrame();
      ASSERT_EQ(scrollLine, (g + 207) % 208);
      ASSERT_EQ(tileMap.upperScrollLine, (u + 206) % 208);
      if (scrollLine % 16 == 15) groundRows.push_back(tileMap.row);
      // Two upper lines a frame: a row begins at the newest line or at the one below it.
      if (tileMap.upperScrollLine % 16 == 15 || tileMap.upperScrollLine % 16 == 14)
        upperRows.push_back(tileMap.upperRow);
      // The newest upper line shows the row the upper map stands at.
      const int32_t p = tileMap.upperScrollLine;
      for (int32_t x : {0, 48, 304})
        ASSERT_EQ(upperRingPixel(p, x), upperPixel(tileMap.upperRow, p % 16, x)) << c.height << " at " << p;
    }
    groundRows.resize(c.groundRows.size());
    upperRows.resize(c.upperRows.size());
    EXPECT_EQ(groundRows, c.groundRows) << c.height;
    EXPECT_EQ(upperRows, c.upperRows) << c.height;
    TearDown();
  }
}

// Hundreds of frames, scrolling and still, at cameras all over the range: the screen is always
// the modelled upper lines over the modelled ground lines; a still frame moves neither layer
// and changes neither ring, and only a scrolling frame counts.
TEST_F(TwoLayerMapTest, ScrollAndStillFramesComposeBothLayersAtTheirOwnSpeeds) {
  constexpr int32_t kHeight = 14;
  loadLayers(kHeight);
  tileMap.fillScreen();
  std::deque<MapLine> ground, upper;
  for (int32_t y = 0; y < kViewRows; ++y) {
    ground.push_back(y >= 192 ? MapLine{kHeight - 1, y - 192} : MapLine{kHeight - 2 - (191 - y) / 16, y % 16});
    upper.push_back({kHeight - 2 - (199 - y) / 16, (y + 8) % 16});
  }
  std::mt19937 random(66);
  int stills = 0, upperAtTop = 0;
  for (int frame = 0; frame < 500; ++frame) {
    cameraX = frame < 4 ? std::vector<int32_t>{0, 63, 62, 1}[frame] : static_cast<int32_t>(random() % 64);
    const int32_t progress = stageProgress;
    if (random() % 3 == 0) {
      const std::vector<uint8_t> groundBefore(backgroundRing, backgroundRing + sizeof backgroundRing);
      const std::vector<uint8_t> upperBefore = tileMap.upperRing;
      const int32_t line = scrollLine, upperLine = tileMap.upperScrollLine;
      tileMap.stillFrame();
      ++stills;
      ASSERT_EQ(tileMap.scrolled, 0);
      ASSERT_EQ(stageProgress, progress);
      ASSERT_EQ(scrollLine, line);
      ASSERT_EQ(tileMap.upperScrollLine, upperLine);
      ASSERT_TRUE(groundBefore == std::vector<uint8_t>(backgroundRing, backgroundRing + sizeof backgroundRing));
      ASSERT_TRUE(upperBefore == tileMap.upperRing);
    } else {
      tileMap.scrollFrame();
      ASSERT_EQ(tileMap.scrolled, 1);
      ASSERT_EQ(stageProgress, progress + 1);
      ground.push_front(lineAbove(ground.front(), kHeight));
      ground.pop_back();
      for (int i = 0; i < 2; ++i) {
        upper.push_front(upperLineAbove(upper.front()));
        upper.pop_back();
      }
    }
    upperAtTop += upper.back().row == 0;
    expectScreen(ground, upper, frame % 3 ? "frame" : "frame (mod 3)");
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(stills, 100);
  EXPECT_GT(upperAtTop, 50) << "the whole screen showed the repeating row 0";
}

// The upper layer hides the sprites; where it is clear they show.
TEST_F(TwoLayerMapTest, TheUpperLayerPassesOverTheSprites) {
  loadLayers(14);
  tileMap.fillScreen();
  cameraX = 32;  // the ground window starts at playfield 32, the upper one at 32
  // Screen x 40 lies under upper column 72 (tile column 4: clear), screen x 20 under upper
  // column 52 (tile column 3: drawn).
  objectList.add(new Probe(32 + 40, 100));
  objectList.add(new Probe(32 + 20, 140));
  tileMap.stillFrame();
  EXPECT_EQ(screenPixel(40, 100), 40);
  EXPECT_NE(screenPixel(20, 140), 40);
  EXPECT_EQ(screenPixel(20, 140), upperRingPixel(tileMap.upperScrollLine + 140, 52));
}

// The composer against the rule applied pixel by pixel, over upper lines with clear runs of
// every length and alignment, among them a line clear but for its first pixel, so that a merge
// of several pixels at once meets drawn pixels at every offset, the line's last ones among them.
// Nothing past the screen's 51,200 bytes is written.
TEST_F(TwoLayerMapTest, TheComposerMatchesThePixelRuleAndStaysOnTheScreen) {
  std::mt19937 random(102);
  for (size_t i = 0; i < sizeof viewRing; ++i) viewRing[i] = static_cast<uint8_t>(1 + random() % 255);
  std::vector<uint8_t> upper(size_t{kRingPositions} * kPlayfieldWidth);
  for (int32_t line = 0; line < kRingPositions; ++line) {
    uint8_t* bytes = &upper[size_t(line) * kPlayfieldWidth];
    switch (line % 4) {
      case 0:  // clear but for its first pixel in each window
        for (int32_t camera = 0; camera < 64; ++camera) bytes[camera] = 0;
        bytes[0] = bytes[1] = bytes[32] = bytes[62] = bytes[63] = 7;
        break;
      case 1:  // runs of 0-9 clear pixels between single drawn ones
        for (int32_t x = 0; x < kPlayfieldWidth;) {
          bytes[x++] = static_cast<uint8_t>(1 + random() % 255);
          x += static_cast<int32_t>(random() % 10);
        }
        break;
      case 2:  // mostly drawn
        for (int32_t x = 0; x < kPlayfieldWidth; ++x) bytes[x] = random() % 5 ? static_cast<uint8_t>(random()) : 0;
        break;
      default:  // clear
        break;
    }
  }
  uint8_t* screen = linear(kScreenAddress);
  // The game's own choice, then each width of moves the processor has.
  for (int moves = -1; moves <= 1; ++moves) {
    if (moves >= 0 && !composeMovesAvailable(static_cast<ComposeMoves>(moves))) continue;
    for (int32_t camera : {0, 1, 32, 62, 63})
      for (int32_t top : {0, 1, 2, 3, 100, 207})
        for (int32_t viewTop : {0, 13, 207}) {
          std::memset(screen, 0xEE, 51200 + 64);
          const uint8_t* upperTop = &upper[size_t(top) * kPlayfieldWidth];
          const uint8_t* view = viewRing + ptrdiff_t{viewTop} * kViewLineBytes;
          if (moves < 0)
            composeFrame(view, upperTop, camera);
          else
            composeFrameWith(static_cast<ComposeMoves>(moves), view, upperTop, camera);
          for (int32_t y = 0; y < kViewRows; ++y)
            for (int32_t x = 0; x < kScreenWidth; ++x) {
              const uint8_t u = upperTop[y * kPlayfieldWidth + camera + x];
              const uint8_t expected = u ? u : view[kViewCorner + y * kViewLineBytes + 16 + camera / 2 + x];
              ASSERT_EQ(screen[y * kScreenWidth + x], expected)
                  << "moves " << moves << ", " << camera << " " << top << " at " << x << ", " << y;
            }
          for (int32_t i = 51200; i < 51200 + 64; ++i)
            ASSERT_EQ(screen[i], 0xEE) << "byte " << i << ", cameraX " << camera;
        }
  }
}

// The tile lookup reads the ground, never the upper map, also below the ground's loop point.
TEST_F(TwoLayerMapTest, TheTileLookupReadsTheGround) {
  constexpr int32_t kHeight = 14;
  loadLayers(kHeight);
  tileMap.fillScreen();
  const struct {
    int32_t frames, x, y, groundRow;  // groundRow −1: off the map, tile 0
  } cases[] = {
      {0, 0, 0, 1},      {0, 319, 0, 1},  {0, 5, 191, 12},  {0, 5, 192, 13},   {0, 200, 199, 13},
      {0, 40, 207, 13},  {0, 40, 208, 1}, {8, 0, 0, 13},    {8, 0, 7, 13},     {8, 0, 8, 1},
      {8, 300, 199, 12}, {8, -1, 50, -1}, {8, 320, 50, -1}, {30, 100, 100, 5},
  };
  int32_t scrolled = 0;
  for (const auto& c : cases) {
    for (; scrolled < c.frames; ++scrolled) tileMap.scrollFrame();
    const int32_t expected = c.groundRow < 0 ? 0 : fixtureTile(c.groundRow, c.x / 16);
    EXPECT_EQ(tileMap.tileAt(c.x, c.y), expected) << c.frames << ": " << c.x << ", " << c.y;
    if (c.groundRow >= 0 && c.y < kViewRows) {
      EXPECT_EQ(expected, viewPixel(c.x, c.y) / 16);
    }
  }
}

// Both maps are checked, and must be the same size: a smaller upper map would be read past its
// cells, a larger one would be walked with the ground's row count.
TEST_F(TwoLayerMapTest, LayersThatDifferOrAreMissingAreRefused) {
  const std::vector<uint8_t> tiles = layerTiles();
  std::vector<int32_t> badCells(20 * 14, 0);
  badCells[2 * 20 + 3] = 17;
  const struct {
    const char* what;
    std::vector<FixtureEntry> entries;
    const char* message;
  } cases[] = {
      {"upper lower",
       {{"g.map", fixtureMapEntry(20, 14)}, {"u.map", upperMapEntry(20, 13)}, {"g.til", tiles}},
       "u.map is 20 x 13 tiles, but g.map is 20 x 14; the two layers must be the same size"},
      {"upper higher",
       {{"g.map", fixtureMapEntry(20, 14)}, {"u.map", upperMapEntry(20, 15)}, {"g.til", tiles}},
       "u.map is 20 x 15 tiles, but g.map is 20 x 14"},
      {"upper wider",
       {{"g.map", fixtureMapEntry(20, 14)}, {"u.map", upperMapEntry(21, 14)}, {"g.til", tiles}},
       "u.map is 21 x 14 tiles, but g.map is 20 x 14"},
      {"no upper map", {{"g.map", fixtureMapEntry(20, 14)}, {"g.til", tiles}}, "u.map: missing from the archive"},
      {"no ground map", {{"u.map", upperMapEntry(20, 14)}, {"g.til", tiles}}, "g.map: missing from the archive"},
      {"no tiles", {{"g.map", fixtureMapEntry(20, 14)}, {"u.map", upperMapEntry(20, 14)}}, "g.til: missing"},
      {"bad upper tile",
       {{"g.map", fixtureMapEntry(20, 14)}, {"u.map", mapEntry(20, 14, badCells)}, {"g.til", tiles}},
       "u.map: row 2, column 3 holds tile 17, but g.til holds tiles 0 to 16"},
      {"short upper",
       {{"g.map", fixtureMapEntry(20, 14)}, {"u.map", mapEntry(20, 14, {1, 2})}, {"g.til", tiles}},
       "u.map holds 16 bytes, but 20 x 14 tiles need 1128"},
  };
  for (const auto& c : cases) {
    openArchiveOf(c.entries);
    std::string why;
    EXPECT_FALSE(tileMap.tryLoadLayers("g.map", "u.map", "g.til", why)) << c.what;
    EXPECT_NE(why.find(c.message), std::string::npos) << c.what << ": " << why;
  }
  EXPECT_EQ(findFreeDosSlot(), 0) << "the failed loads gave back their tile blocks";

  GTEST_FLAG_SET(death_test_style, "threadsafe");
  openArchiveOf(cases[0].entries);
  EXPECT_EXIT(tileMap.loadLayers("g.map", "u.map", "g.til"), ::testing::ExitedWithCode(1),
              "the two layers must be the same size");
}

}  // namespace
