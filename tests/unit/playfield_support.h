// What the playfield tests share: the object core's clean start, and besides it fresh rings, a
// fresh tile map, the window frame tail, a HUD without font, icons, counts or players, and
// fixture archives written to a folder of the test's own.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/archive.h"
#include "engine/back_buffer.h"
#include "engine/credits.h"
#include "engine/dos_memory.h"
#include "engine/font.h"
#include "engine/frame_tail.h"
#include "engine/hud.h"
#include "engine/tile_map.h"
#include "frames/hudtest.h"
#include "pc/memory.h"
#include "player/player_tail.h"
#include "tests/fixtures/fixture_map.h"
#include "tests/test_root.h"
#include "tests/unit/object_core_support.h"

class PlayfieldTest : public ObjectCoreTest {
 protected:
  void SetUp() override {
    ObjectCoreTest::SetUp();
    // The PC's DOS memory was reset: the table's entries name nothing any more.
    std::memset(dosBlocks, 0, sizeof dosBlocks);
    tileMap.tileBlock.release();
    tileMap.cells.clear();
    tileMap.width = tileMap.height = tileMap.row = tileMap.scrolled = tileMap.halfStep = 0;
    tileMap.upperCells.clear();
    tileMap.upperRing.clear();
    tileMap.upperWidth = tileMap.upperHeight = tileMap.upperRow = tileMap.upperScrollLine = 0;
    stageProgress = 0;
    tilesOnHeap = 0;
    std::memset(backgroundRing, 0, sizeof backgroundRing);
    pointAtScrollLine();
    installFrameTail(kPlayersWindowTail);
    for (const Frame*& glyph : digitFrames) glyph = nullptr;
    for (const Frame*& glyph : letterFrames) glyph = nullptr;
    for (HudCounter* counter : {&p1BombCounter, &p2BombCounter, &p1LifeCounter, &p2LifeCounter}) {
      counter->animation = nullptr;
      counter->frame = nullptr;
      counter->step = 0;
      counter->count = 0;
    }
    p1Score = p2Score = 0;
    marqueeFrame = marqueeStart = 0;
    credits = 0;

    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = testRoot() / (std::string("playfield.") + info->test_suite_name() + "." + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }

  void TearDown() override {
    closeArchive();
    ObjectCoreTest::TearDown();
  }

  // Writes an archive of these entries and opens it.
  void openArchiveOf(const std::vector<FixtureEntry>& entries) {
    const std::string path = (folder_ / "tavrel.res").string();
    std::string why;
    ASSERT_TRUE(writeFixtureArchive(path, entries, why)) << why;
    closeArchive();
    ASSERT_TRUE(openArchive(path.c_str())) << archiveFailure();
  }

  // The fixture map, 20 wide and `height` high, loaded as "test.map" and "test.til".
  void loadFixtureMap(int32_t height = 14) {
    openArchiveOf({{"test.map", fixtureMapEntry(20, height)}, {"test.til", fixtureTileEntry()}});
    std::string why;
    ASSERT_TRUE(tileMap.tryLoad("test.map", "test.til", why)) << why;
  }

  static void installTestFont() {
    std::string why;
    ASSERT_TRUE(installFont(frames::hudtest::frameSet, why)) << why;
  }

  static uint8_t groundPixel(int32_t x, int32_t y) { return backgroundLine[y * kPlayfieldWidth + x]; }
  static uint8_t screenPixel(int32_t x, int32_t y) { return linear(0xA0000)[y * kScreenWidth + x]; }
  // Playfield line at ring position p of either ring, column 0.
  static uint8_t* viewRingLine(int32_t p) { return viewRing + kViewCorner + p * kViewLineBytes; }
  static uint8_t* groundRingLine(int32_t p) { return backgroundRing + p * kPlayfieldWidth; }

  std::filesystem::path folder_;
};
