// The tile map and its scroller: the first screen, seamless scrolling through the ring's wrap
// and the map's loop, the three frame functions, the tile lookup, and the loader's checks.
#include <deque>
#include <random>
#include <utility>

#include "frames/playfield.h"
#include "pc/dpmi.h"
#include "tests/unit/playfield_support.h"

namespace {

using TileMapTest = PlayfieldTest;

// The first screen: row height − 1's lines 0-7 at the bottom, rows height − 2 … height − 13
// whole above them.
std::deque<MapLine> firstScreen(int32_t height) {
  std::deque<MapLine> lines;
  for (int32_t y = 0; y < kViewRows; ++y)
    lines.push_back(y >= 192 ? MapLine{height - 1, y - 192} : MapLine{height - 2 - (191 - y) / 16, y % 16});
  return lines;
}

TEST_F(TileMapTest, TheFirstScreenEndsTheRingsFirstPassWithTheMapsBottomRowsShown) {
  for (int32_t height : {14, 40}) {
    // SetUp and TearDown are called by hand so each height starts from a fresh fixture inside the
    // one test.
    SetUp();
    loadFixtureMap(height);
    EXPECT_EQ(stageProgress, 0);
    tileMap.fillScreen();
    EXPECT_EQ(scrollLine, 0);
    EXPECT_EQ(stageProgress, 200);
    // The row kept is the topmost one on screen, height − 13, the row shown at y 0.
    EXPECT_EQ(tileMap.row, height - 13);
    const std::deque<MapLine> lines = firstScreen(height);
    for (int32_t y = 0; y < kViewRows; ++y)
      for (int32_t x = 0; x < kPlayfieldWidth; ++x) {
        ASSERT_EQ(viewPixel(x, y), fixturePixel(lines[y].row, lines[y].line, x)) << height << ": " << x << ", " << y;
        ASSERT_EQ(groundPixel(x, y), viewPixel(x, y));
      }
    EXPECT_EQ(lines[199], (MapLine{height - 1, 7}));

    // The next line wraps the ring to its last position of the first half: the top line of the
    // row above, tile line 15.
    tileMap.lineStep();
    // Scrolling one line up steps the ring position back by one, and from 0 it wraps to 207, the
    // last of 208 positions.
    EXPECT_EQ(scrollLine, 207);
    const MapLine next = lineAbove(lines[0], height);
    EXPECT_EQ(next, (MapLine{height == 14 ? 13 : height - 14, 15}));
    for (int32_t x = 0; x < kPlayfieldWidth; ++x) ASSERT_EQ(viewPixel(x, 0), fixturePixel(next.row, next.line, x));
    // The rest of the picture must be the previous one moved down by one line; only column 0 is
    // compared here.
    for (int32_t y = 1; y < kViewRows; ++y)
      ASSERT_EQ(viewPixel(0, y), fixturePixel(lines[y - 1].row, lines[y - 1].line, 0));
    TearDown();
  }
}

// Several hundred frames of every kind: each shown picture is the one before moved down by the
// lines scrolled, with the map's next lines on top; the rings' twins stay equal.
TEST_F(TileMapTest, ScrollingShowsNoSeamThroughTheRingWrapAndTheMapLoop) {
  // At height 14, rows 1 to 13 give 13 × 16 = 208 lines, so the map loops about once per trip
  // round the ring.
  constexpr int32_t kHeight = 14;
  loadFixtureMap(kHeight);
  tileMap.fillScreen();
  // The screen shows the playfield from cameraX on, which is why screen pixels are compared with
  // fixture column cameraX + x.
  cameraX = 32;
  std::deque<MapLine> shown = firstScreen(kHeight);
  std::vector<uint8_t> before(linear(0xA0000), linear(0xA0000) + kScreenWidth * kViewRows);
  bool firstFrame = true;
  int wraps = 0, loops = 0;

  // A fixed seed keeps the mix of frame kinds and line counts the same on every run.
  std::mt19937 random(6);
  for (int frame = 0; frame < 600; ++frame) {
    const int32_t progress = stageProgress, line = scrollLine;
    int32_t expectedLines = 0;
    switch (random() % 3) {
      case 0:
        tileMap.scrollFrame();
        expectedLines = 1;
        break;
      case 1: {
        // Every 40th frame jumps 94 lines at once; the others scroll 0 to 11 lines.
        const int32_t k = frame % 40 == 0 ? 94 : static_cast<int32_t>(random() % 12);
        tileMap.scrollFrameBy(k);
        expectedLines = k;
        break;
      }
      default:
        // The expected count is read before the call, since the call flips halfStep: a scroll
        // happens only when halfStep is false.
        expectedLines = tileMap.halfStep ? 0 : 1;
        tileMap.scrollFrameHalf();
    }
    ASSERT_EQ(tileMap.scrolled, expectedLines);
    ASSERT_EQ(stageProgress, progress + expectedLines);
    ASSERT_EQ(scrollLine, ((line - expectedLines) % 208 + 208) % 208);
    wraps += line - expectedLines < 0;
    for (int32_t i = 0; i < expectedLines; ++i) {
      const MapLine next = lineAbove(shown.front(), kHeight);
      // A loop is counted when the line above row 1 comes from the bottom row.
      loops += next.row == kHeight - 1 && shown.front().row == 1;
      shown.push_front(next);
      shown.pop_back();
    }

    const uint8_t* screen = linear(0xA0000);
    for (int32_t y = 0; y < kViewRows; ++y) {
      ASSERT_NE(shown[y].row, 0);
      for (int32_t x = 0; x < kScreenWidth; ++x) {
        const uint8_t pixel = screen[y * kScreenWidth + x];
        ASSERT_EQ(pixel, fixturePixel(shown[y].row, shown[y].line, cameraX + x))
            << "frame " << frame << " at " << x << ", " << y;
        // Lines from expectedLines down must be the last picture moved down by that many lines;
        // the new lines on top are checked only against the fixture.
        if (!firstFrame && y >= expectedLines) {
          ASSERT_EQ(pixel, before[(y - expectedLines) * kScreenWidth + x]);
        }
      }
    }
    // Both rings hold each position twice, kRingHalf apart, and after each frame the two copies
    // must match byte for byte.
    for (int32_t p = 0; p < kRingHalf; ++p) {
      ASSERT_EQ(std::memcmp(groundRingLine(p), groundRingLine(p + kRingHalf), kPlayfieldWidth), 0) << p;
      ASSERT_EQ(std::memcmp(viewRingLine(p), viewRingLine(p + kRingHalf), kPlayfieldWidth), 0) << p;
    }
    before.assign(screen, screen + kScreenWidth * kViewRows);
    firstFrame = false;
  }
  // These bounds make sure the 600 frames really crossed the ring's wrap and the map's loop
  // several times.
  EXPECT_GT(wraps, 5);
  EXPECT_GT(loops, 5);
}

TEST_F(TileMapTest, HalfSpeedScrollsOnTheFirstThirdAndFifthCallAndCountsBeforeTheObjectsRun) {
  loadFixtureMap();
  tileMap.fillScreen();
  auto* witness = new Probe(100, 100);
  int32_t seen = 0;
  // The witness records the progress it sees while the objects run, showing whether the frame
  // counted its lines before or after them.
  witness->onUpdate = [&](Probe&) { seen = stageProgress; };
  objectList.add(witness);

  // The pattern starts with a scroll, so fillScreen leaves halfStep set for scrolling on the next
  // half-speed call.
  const int32_t expected[] = {1, 0, 1, 0, 1};
  for (int32_t call = 0; call < 5; ++call) {
    const int32_t progress = stageProgress, line = scrollLine;
    tileMap.scrollFrameHalf();
    EXPECT_EQ(tileMap.scrolled, expected[call]) << call;
    EXPECT_EQ(stageProgress, progress + expected[call]) << call;
    EXPECT_EQ(seen, stageProgress) << call;
    EXPECT_EQ(scrollLine, (line - expected[call] + 208) % 208) << call;
  }
  // The other frame functions count after the objects have run.
  tileMap.scrollFrame();
  // A lag of 1 after scrollFrame and of 3 after scrollFrameBy(3) shows those frames add their
  // lines only after the objects have run.
  EXPECT_EQ(seen, stageProgress - 1);
  tileMap.scrollFrameBy(3);
  EXPECT_EQ(seen, stageProgress - 3);
  // Five half-speed calls plus two more frames give 7 updates, so calls that scroll no line still
  // run the objects.
  EXPECT_EQ(witness->updates, 7);
}

TEST_F(TileMapTest, AFrameOfNoLinesStillRunsTheWholeFrame) {
  loadFixtureMap();
  tileMap.fillScreen();
  auto* witness = new Probe(100, 100);
  objectList.add(witness);
  // Both zero and negative counts are given; the count is still added to the progress, so −3
  // lowers it, while the ring position stays where it was.
  for (int32_t n : {0, -3}) {
    // The screen is cleared first so that the pixel check below proves this frame showed its
    // picture.
    std::memset(linear(0xA0000), 0, kScreenWidth * kViewRows);
    const int32_t progress = stageProgress, line = scrollLine;
    const int32_t updates = witness->updates;
    tileMap.scrollFrameBy(n);
    EXPECT_EQ(tileMap.scrolled, n);
    EXPECT_EQ(scrollLine, line);
    EXPECT_EQ(stageProgress, progress + n);
    EXPECT_EQ(witness->updates, updates + 1);
    // The probe at x 100 appears at screen column 100 − cameraX in colour 40.
    EXPECT_EQ(screenPixel(100 - cameraX, 100), 40) << "the object was drawn and the picture shown";
    // Once the picture is shown, the view cells the object covered must match the ground again.
    EXPECT_EQ(viewPixel(100, 100), groundPixel(100, 100)) << "and its cells restored";
  }
}

// Stage 5's still stage: with its shadow pass, a hundred still frames in a row move neither the
// map nor the rings, while the objects and their shadows move over them and every frame is
// shown and restored.
class StillStageTest : public PlayfieldTest {
  StageBuild profile() const override { return kStage5; }
};

TEST_F(StillStageTest, StillFramesKeepTheRingsWhileShadowCastersMove) {
  loadFixtureMap(14);
  tileMap.fillScreen();
  while (scrollLine != 188) tileMap.scrollFrame();
  std::vector<Probe*> casters;
  for (int i = 0; i < 6; ++i) {
    // Six casters start at x 40 to 265 and y −60 to 190, so some enter from above during the run.
    auto* caster = new Probe(40 + 45 * i, -60 + 50 * i);
    caster->setAnimated(0);
    caster->setFrame(&frames::playfield::disc32);
    caster->setShadow(1);
    // Odd casters drift right and even ones left, all moving 2 down per frame.
    caster->onUpdate = [i](Probe& p) { p.moveBy(i % 2 ? 1 : -1, 2); };
    objectList.add(caster);
    casters.push_back(caster);
  }
  // A copy of the ground ring is taken before the still frames, to prove they never write to it.
  const std::vector<uint8_t> ground(std::begin(backgroundRing), std::end(backgroundRing));
  const int32_t progress = stageProgress, row = tileMap.row;
  std::vector<uint8_t> previous;
  int changedPictures = 0;
  for (int frame = 0; frame < 100; ++frame) {
    tileMap.stillFrame();
    ASSERT_EQ(scrollLine, 188);
    ASSERT_EQ(stageProgress, progress);
    ASSERT_EQ(tileMap.row, row);
    ASSERT_TRUE(std::equal(ground.begin(), ground.end(), backgroundRing)) << "frame " << frame;
    for (int32_t r = 0; r < kRingPositions - 188; ++r)
      ASSERT_EQ(std::memcmp(viewRingLine(188 + r), groundRingLine(188 + r), kPlayfieldWidth), 0)
          << "frame " << frame << ", view row " << r << " not restored";
    std::vector<uint8_t> picture(linear(0xA0000), linear(0xA0000) + kScreenWidth * kViewRows);
    changedPictures += picture != previous;
    previous = std::move(picture);
  }
  // The first picture is compared with an empty vector, so all 100 count when each frame changes
  // the picture.
  EXPECT_EQ(changedPictures, 100) << "the objects move over the standing ground";
  // Caster 1 starts at y −10 and moves 2 down in each of the 100 frames, ending at 190.
  EXPECT_EQ(casters[1]->y, -60 + 50 + 200);
}

TEST_F(TileMapTest, TheTileLookupReadsWhatIsShownAlsoPastTheMapsLoopPoint) {
  loadFixtureMap();
  tileMap.fillScreen();
  int checkedPastLoop = 0;
  for (int frame = 0; frame < 300; ++frame) {
    tileMap.scrollFrameBy(frame % 7);
    for (int32_t y = 0; y < kViewRows; y += 3)
      for (int32_t x = 0; x < kPlayfieldWidth; x += 5)
        ASSERT_EQ(tileMap.tileAt(x, y), viewPixel(x, y) / 16) << x << ", " << y;
    // This counts frames whose shown rows run past the map's last row, where the lookup has to
    // follow the loop.
    checkedPastLoop += tileMap.row + (scrollLine % 16 + 199) / 16 > tileMap.height - 1;
  }
  EXPECT_GT(checkedPastLoop, 10);
  // Columns left of 0 or from 320 on lie outside the playfield and read as tile 0.
  for (int32_t x : {-1, -16, 320, 5000}) EXPECT_EQ(tileMap.tileAt(x, 100), 0) << x;
}

TEST_F(TileMapTest, BadMapsAndTilesAreRefusedNamingTheEntryAndTheFirstBadCell) {
  std::vector<int32_t> cells(20 * 14, 3);
  std::vector<int32_t> tooHigh = cells, negative = cells;
  // Two bad cells, with only the first in row order, row 3 column 5, named; the fixture's tiles
  // number 0 to 15.
  tooHigh[3 * 20 + 5] = 16;
  tooHigh[4 * 20 + 1] = 99;
  // Cell 19 is row 0, column 19.
  negative[19] = -1;
  const std::vector<uint8_t> tiles = fixtureTileEntry();
  const struct {
    const char* what;
    std::vector<FixtureEntry> entries;
    const char* message;
  } cases[] = {
      {"no tiles", {{"test.map", fixtureMapEntry(20, 14)}}, "test.til: missing from the archive"},
      {"no map", {{"test.til", tiles}}, "test.map: missing from the archive"},
      {"less than a tile",
       {{"test.map", fixtureMapEntry(20, 14)}, {"test.til", std::vector<uint8_t>(255, 1)}},
       "test.til: 255 bytes, less than one tile"},
      {"no header",
       {{"test.map", std::vector<uint8_t>(7, 0)}, {"test.til", tiles}},
       "test.map holds 7 bytes, less than its 8-byte header"},
      {"narrow",
       {{"test.map", fixtureMapEntry(19, 14)}, {"test.til", tiles}},
       "test.map is 19 tiles wide; a map is at least 20 wide"},
      {"flat",
       {{"test.map", fixtureMapEntry(20, 1)}, {"test.til", tiles}},
       "test.map is 1 rows high; a map is at least 2 high"},
      {"cells cut short",
       {{"test.map", mapEntry(20, 14, std::vector<int32_t>(20 * 14 - 1, 0))}, {"test.til", tiles}},
       "test.map holds 1124 bytes, but 20 x 14 tiles need 1128"},
      {"vast", {{"test.map", mapEntry(0x7FFFFFFF, 0x7FFFFFFF, cells)}, {"test.til", tiles}}, "tiles need"},
      {"tile past the set",
       {{"test.map", mapEntry(20, 14, tooHigh)}, {"test.til", tiles}},
       "test.map: row 3, column 5 holds tile 16, but test.til holds tiles 0 to 15"},
      {"negative tile",
       {{"test.map", mapEntry(20, 14, negative)}, {"test.til", tiles}},
       "test.map: row 0, column 19 holds tile -1"},
  };
  // Each case opens its own archive, so entries left out of a case are missing for that load.
  for (const auto& c : cases) {
    openArchiveOf(c.entries);
    std::string why;
    EXPECT_FALSE(tileMap.tryLoad("test.map", "test.til", why)) << c.what;
    EXPECT_NE(why.find(c.message), std::string::npos) << c.what << ": " << why;
  }
  // Nothing was left allocated by the failed loads.
  EXPECT_EQ(findFreeDosSlot(), 0);
}

TEST_F(TileMapTest, AMissingEntryEndsTheProgramWithAFailure) {
  // The threadsafe death-test style runs the dying statement in a fresh run of the test program
  // instead of a fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  openArchiveOf({{"test.til", fixtureTileEntry()}});
  // load, unlike tryLoad, does not return a refusal: it ends the program with code 1 and prints
  // the reason.
  EXPECT_EXIT(tileMap.load("test.map", "test.til"), ::testing::ExitedWithCode(1), "test.map: missing from the archive");
}

TEST_F(TileMapTest, TilesGoToDosMemoryOrToTheHeapWhenDpmiRefuses) {
  for (bool refuse : {false, true}) {
    SetUp();
    // The failed DPMI call makes the tile block come from the heap, which tilesOnHeap counts.
    if (refuse) pc::failNextDpmiCall();
    loadFixtureMap();
    EXPECT_EQ(tilesOnHeap, refuse ? 1 : 0);
    const uint8_t* tiles = tileMap.tileBlock.bytes();
    // DOS blocks lie between the DOS arena's start and 0x9FFFF in conventional memory.
    const bool conventional = tiles >= linear(pc::kDosArenaStart) && tiles <= linear(0x9FFFF);
    EXPECT_EQ(conventional, !refuse);
    tileMap.fillScreen();
    EXPECT_EQ(viewPixel(0, 199), fixturePixel(13, 7, 0)) << "refused: " << refuse;
    // Loading again reads both entries from their start and gives back the first block.
    std::string why;
    ASSERT_TRUE(tileMap.tryLoad("test.map", "test.til", why)) << why;
    EXPECT_EQ(tileMap.tileBlock.bytes()[5 * 256 + 16 * 3], 5 * 16 + 3);
    // Slot 1 being the first free one shows the reload gave back its first block and keeps exactly
    // one.
    EXPECT_EQ(findFreeDosSlot(), 1);
    TearDown();
  }
}

TEST_F(TileMapTest, TheStageTwoMapOfTheBuiltArchiveLoads) {
  // PELK_ARCHIVE names the archive of the build; when stage 2's entries are absent, the test is
  // skipped instead of failed.
  ASSERT_TRUE(openArchive(PELK_ARCHIVE)) << archiveFailure();
  if (openArchiveEntry("stage2.map") < 0 || openArchiveEntry("stage2.til") < 0)
    GTEST_SKIP() << "the built archive holds no stage-2 map yet";
  std::string why;
  ASSERT_TRUE(tileMap.tryLoad("stage2.map", "stage2.til", why)) << why;
  tileMap.fillScreen();
  // As with the fixture, the first screen leaves the topmost shown row at height − 13.
  EXPECT_EQ(tileMap.row, tileMap.height - 13);
}

}  // namespace
