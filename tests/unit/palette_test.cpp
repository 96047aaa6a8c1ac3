// Palette: what reaches the DAC, in what order, and the ranges callers may pass.
#include "engine/palette.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "pc/machine.h"
#include "pc/ports.h"
#include "pc/vga.h"

namespace {

// A free function and a file-level log, so the hook keeps no state of its own; SetUp clears the
// log.
std::vector<pc::PortAccess> portLog;
void logAccess(const pc::PortAccess& a) { portLog.push_back(a); }

class PaletteTest : public ::testing::Test {
 protected:
  // current (i % 64) never equals target ((i*7+3) % 64) or rgb ((i*5+1) % 64) at any component.
  // Equality would need an even number to match an odd one mod 64. So every uploaded entry and
  // every fade step shows.
  void SetUp() override {
    pc::resetForTest();
    portLog.clear();
    for (int i = 0; i < 768; ++i) {
      palette.current[i] = static_cast<uint8_t>(i % 64);
      palette.target[i] = static_cast<uint8_t>((i * 7 + 3) % 64);
      rgb[i] = static_cast<uint8_t>((i * 5 + 1) % 64);
    }
    // Markers go in after the reset, so the DAC starts with no entry uploaded.
    markDac();
  }
  // Detaches the hook so a test stopped early does not log into the next one.
  void TearDown() override { pc::attachPortLog(nullptr); }

  // Fills the DAC with a value no operation stores, so uploaded entries show.
  static void markDac() {
    for (int i = 0; i < 256; ++i) pc::setDacEntry(i, 0x3F, 0x00, 0x3F);
  }
  static bool dacMarked(int i) { return std::memcmp(pc::dac() + i * 3, "\x3F\x00\x3F", 3) == 0; }
  static bool dacShowsCurrent(int i) { return std::memcmp(pc::dac() + i * 3, palette.current + i * 3, 3) == 0; }

  uint8_t rgb[768];
};

// Calls that change only target upload nothing (the empty range 0-0); the rest upload exactly
// [first, end). Some calls take a count and others an end: setColorRange(228, 12) covers 228-239,
// while fillColorRange(30, 40) covers 30-39.
TEST_F(PaletteTest, UploadsExactlyTheEntriesEachOperationChanges) {
  struct Case {
    const char* name;
    std::function<void(const uint8_t*)> run;
    int first, end;  // entries uploaded
  };
  const Case cases[] = {
      {"setTargetColor", [](const uint8_t*) { palette.setTargetColor(5, 1, 2, 3); }, 0, 0},
      {"setTargetRange", [](const uint8_t* c) { palette.setTargetRange(10, 20, c); }, 0, 0},
      {"setTarget", [](const uint8_t* c) { palette.setTarget(c); }, 0, 0},
      {"fillTargetRange", [](const uint8_t*) { palette.fillTargetRange(0, 256, 1, 2, 3); }, 0, 0},
      {"greyTarget", [](const uint8_t*) { palette.greyTarget(); }, 0, 0},
      {"applyTarget", [](const uint8_t*) { palette.applyTarget(); }, 0, 256},
      {"applyTargetRange", [](const uint8_t*) { palette.applyTargetRange(16, 8); }, 16, 24},
      {"setColor", [](const uint8_t*) { palette.setColor(200, 9, 8, 7); }, 200, 201},
      {"setColorRange", [](const uint8_t* c) { palette.setColorRange(228, 12, c); }, 228, 240},
      {"setColors", [](const uint8_t* c) { palette.setColors(c); }, 0, 256},
      {"fillColorRange", [](const uint8_t*) { palette.fillColorRange(30, 40, 0, 0, 30); }, 30, 40},
      {"rotateRangeLeft", [](const uint8_t*) { palette.rotateRangeLeft(228, 4); }, 228, 232},
      {"rotateRangeRight", [](const uint8_t*) { palette.rotateRangeRight(236, 4); }, 236, 240},
      {"fadeStep", [](const uint8_t*) { palette.fadeStep(); }, 0, 256},
      {"greyColors", [](const uint8_t*) { palette.greyColors(); }, 0, 256},
  };
  for (const Case& c : cases) {
    // gtest runs SetUp once per test, so it is called again to restore markers and patterns
    // between cases.
    SetUp();
    c.run(rgb);
    for (int i = 0; i < 256; ++i) {
      // An entry counts as uploaded once its marker is gone, and it must then hold current's
      // colour.
      const bool uploaded = i >= c.first && i < c.end;
      EXPECT_EQ(uploaded, !dacMarked(i)) << c.name << " entry " << i;
      if (uploaded) {
        EXPECT_TRUE(dacShowsCurrent(i)) << c.name << " entry " << i;
      }
    }
  }
}

// The expected sequence starts with index 7 written to 3C8h. Then come reads of 3DAh while bit 0
// is set, then reads while it is clear, then the read that finds it set. Last come red, green and
// blue (10, 20, 30) written to 3C9h. Six accesses is the least this can take.
TEST_F(PaletteTest, AnUploadWritesTheIndexWaitsForBlankingThenWritesTheColour) {
  pc::attachPortLog(logAccess);
  setDacColor(7, 10, 20, 30);
  pc::attachPortLog(nullptr);
  ASSERT_GE(portLog.size(), 6u);
  EXPECT_TRUE(portLog[0].write && portLog[0].port == 0x3C8 && portLog[0].value == 7);
  size_t i = 1;
  while (i < portLog.size() && !portLog[i].write && (portLog[i].value & 1)) ++i;  // until 0 …
  ASSERT_LT(i, portLog.size());
  EXPECT_EQ(portLog[i].port, 0x3DA);
  EXPECT_EQ(portLog[i].value & 1, 0);
  while (i < portLog.size() && !portLog[i].write && !(portLog[i].value & 1)) ++i;  // … then 1
  // i is now the read that found bit 0 set again; exactly the three colour writes may follow it.
  ASSERT_EQ(portLog.size(), i + 4);
  EXPECT_EQ(portLog[i].port, 0x3DA);
  for (size_t k = 1; k <= 3; ++k) {
    EXPECT_TRUE(portLog[i + k].write);
    EXPECT_EQ(portLog[i + k].port, 0x3C9);
    EXPECT_EQ(portLog[i + k].value, 10 * k);
  }
  // Every access between the index write and that read is a status read.
  for (size_t k = 1; k < i; ++k) EXPECT_EQ(portLog[k].port, 0x3DA);
}

// Each component must climb 63 steps, and both current and the DAC must end equal to target.
TEST_F(PaletteTest, FadeReachesItsTargetFromAnyPalette) {
  std::memset(palette.current, 0, 768);
  std::memset(palette.target, 63, 768);
  palette.fadeToTarget(0);
  EXPECT_EQ(0, std::memcmp(palette.current, palette.target, 768));
  EXPECT_EQ(0, std::memcmp(pc::dac(), palette.target, 768));
}

// One step moves a component by exactly 1 toward its target, either way, and leaves an equal one
// alone.
TEST_F(PaletteTest, FadeStepMovesOneTowardTargetAndKeepsEqualComponents) {
  palette.current[0] = 10, palette.target[0] = 20;
  palette.current[1] = 20, palette.target[1] = 10;
  palette.current[2] = 33, palette.target[2] = 33;
  palette.fadeStep();
  EXPECT_EQ(palette.current[0], 11);
  EXPECT_EQ(palette.current[1], 19);
  EXPECT_EQ(palette.current[2], 33);
}

TEST_F(PaletteTest, AFullUploadLastsAbout256ShownLines) {
  const int64_t start = pc::now();
  palette.applyTarget();
  // Elapsed time, taken as nanoseconds, times 31469 lines per second. The upper bound, 256 × 449 /
  // 400 + 2, is about 289.4.
  const double lines = static_cast<double>(pc::now() - start) * 31469 / 1e9;
  EXPECT_GT(lines, 250);
  EXPECT_LT(lines, 256 * 449.0 / 400 + 2);
}

TEST_F(PaletteTest, GreyWeighsTheComponents) {
  palette.setColor(1, 63, 63, 63);
  palette.setColor(2, 63, 0, 0);
  palette.greyColors();
  uint8_t r, g, b;
  palette.getColor(1, r, g, b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{63, 63, 63}));
  palette.getColor(2, r, g, b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{18, 18, 18}));
}

// Fill ranges exclude their end: (0, 256) covers all entries, while (10, 10) and (10, 5) change
// nothing. A rotation of one entry keeps its colours but still uploads it. current[300] and
// current[306] are the reds of entries 100 and 102. Left rotation turns 1,2,3 into 2,3,1, and
// right rotation turns it back.
TEST_F(PaletteTest, FillAndRotateEdges) {
  palette.fillTargetRange(0, 256, 1, 2, 3);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(0, std::memcmp(palette.target + i * 3, "\x01\x02\x03", 3));
  uint8_t before[768];
  std::memcpy(before, palette.target, 768);
  palette.fillTargetRange(10, 10, 9, 9, 9);
  palette.fillTargetRange(10, 5, 9, 9, 9);
  EXPECT_EQ(0, std::memcmp(before, palette.target, 768));

  std::memcpy(before, palette.current, 768);
  palette.rotateRangeLeft(40, 1);
  EXPECT_EQ(0, std::memcmp(before, palette.current, 768));
  EXPECT_FALSE(dacMarked(40));
  EXPECT_TRUE(dacMarked(41));

  palette.setColor(100, 1, 1, 1);
  palette.setColor(101, 2, 2, 2);
  palette.setColor(102, 3, 3, 3);
  palette.rotateRangeLeft(100, 3);  // the first colour goes to the end
  EXPECT_EQ(palette.current[300], 2);
  EXPECT_EQ(palette.current[306], 1);
  palette.rotateRangeRight(100, 3);
  EXPECT_EQ(palette.current[300], 1);
  EXPECT_EQ(palette.current[306], 3);
}

// Components above 63 would leave `current` unlike the DAC and a fade short of its target.
TEST_F(PaletteTest, StoredComponentsAreMaskedTo6Bits) {
  // Only the low six bits are kept: 200 → 8, 64 → 0, 255 → 63, and 0x7F, 0x40, 0x41 → 63, 0, 1.
  palette.setTargetColor(3, 200, 64, 255);
  EXPECT_EQ(0, std::memcmp(palette.target + 9, "\x08\x00\x3F", 3));
  palette.setColor(4, 0x7F, 0x40, 0x41);
  EXPECT_EQ(0, std::memcmp(palette.current + 12, "\x3F\x00\x01", 3));
  EXPECT_TRUE(dacShowsCurrent(4));
  uint8_t wide[768];
  // 0xFF stores as 63, so a fade from 0 ends at 63 in every component.
  std::memset(wide, 0xFF, sizeof wide);
  palette.setTarget(wide);
  std::memset(palette.current, 0, 768);
  palette.fadeToTarget(0);
  EXPECT_EQ(0, std::memcmp(palette.current, palette.target, 768));
  for (int i = 0; i < 768; ++i) ASSERT_EQ(palette.current[i], 63);
}

// Ranges reaching outside 0-255 are cut; empty ones change and upload nothing.
TEST_F(PaletteTest, RangesOutside0To255AreCut) {
  // The source is larger than any range read here; of the 20 entries asked for, only 250-255 land.
  uint8_t big[4 * 768];
  std::memset(big, 7, sizeof big);
  palette.setColorRange(250, 20, big);  // entries 250-255 only
  for (int i = 250; i < 256; ++i) EXPECT_TRUE(dacShowsCurrent(i));
  EXPECT_EQ(palette.current[255 * 3], 7);

  uint8_t before[768];
  std::memcpy(before, palette.current, 768);
  uint8_t targetBefore[768];
  std::memcpy(targetBefore, palette.target, 768);
  pc::attachPortLog(logAccess);
  // Each call is empty or lies wholly outside 0-255: counts of zero or below, starts of 256 or
  // 300, entries -20 to -11 and -50 to -11, and -1 and 256. None may touch a port, current or
  // target.
  palette.setColorRange(10, -5, big);
  palette.rotateRangeLeft(60, 0);
  palette.rotateRangeRight(60, -3);
  palette.rotateRangeLeft(300, 4);
  palette.applyTargetRange(-20, 10);
  palette.setTargetRange(256, 10, big);
  palette.fillColorRange(-50, -10, 1, 1, 1);
  palette.setColor(-1, 1, 1, 1);
  palette.setColor(256, 1, 1, 1);
  pc::attachPortLog(nullptr);
  EXPECT_TRUE(portLog.empty());
  EXPECT_EQ(0, std::memcmp(before, palette.current, 768));
  EXPECT_EQ(0, std::memcmp(targetBefore, palette.target, 768));

  // Cut to 0-1; current[6], entry 2's red, keeps SetUp's 6.
  palette.fillColorRange(-5, 2, 4, 4, 4);  // entries 0 and 1
  EXPECT_EQ(palette.current[0], 4);
  EXPECT_EQ(palette.current[3], 4);
  EXPECT_NE(palette.current[6], 4);
  // A count of 100 from 254 is cut to the last two entries, and rotating two swaps them.
  palette.rotateRangeLeft(254, 100);  // entries 254 and 255 swap
  EXPECT_TRUE(dacShowsCurrent(254) && dacShowsCurrent(255));
}

}  // namespace
