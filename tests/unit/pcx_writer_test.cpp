// The PCX writer: its building blocks, whole pictures and screenshots read back by the engine's
// own reader, and saves that fail without touching what was there.
#include "engine/pcx_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/palette.h"
#include "engine/pcx.h"
#include "pc/files.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "tests/test_root.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The header routine is called with 256 colours only; the other counts show what it would
// write: bits per pixel, planes and bytes per line, for a width of 100.
TEST(PcxWriterBlocks, HeaderForEachColourCount) {
  // Bytes per line are width × bits ÷ 8, rounded up: 100 one-bit pixels take 13 bytes, eight-bit
  // ones 100, sixteen-bit ones 200.
  const struct {
    int colours;
    uint8_t bits, planes;
    uint16_t lineBytes;
  } cases[] = {
      {1, 1, 1, 13}, {2, 1, 1, 13},  {3, 1, 0, 13},    {4, 1, 2, 13},
      {8, 1, 3, 13}, {16, 1, 4, 13}, {256, 8, 1, 100}, {32768, 16, 1, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colours);
    Bytes out{0xAA};  // appended after what the output already holds
    writePcxHeader(out, c.colours, 100, 60);
    // Exactly 128 header bytes follow the one already there.
    ASSERT_EQ(out.size(), 129u);
    EXPECT_EQ(out[0], 0xAA);
    const uint8_t* header = out.data() + 1;
    EXPECT_EQ(header[3], c.bits);
    EXPECT_EQ(header[65], c.planes);
    // Low byte first.
    EXPECT_EQ(header[66] | header[67] << 8, c.lineBytes);
    EXPECT_EQ(header[68], 2);
    // Only bytes 65-69 may be non-zero past byte 15.
    for (int i = 16; i < 128; ++i) {
      if (i >= 65 && i < 70) continue;  // planes, bytes per line, palette information
      ASSERT_EQ(header[i], 0) << "byte " << i << " is left 0";
    }
  }
}

// Runs are at most 63. Any value of C0h or more gets a count byte, and values below it stay plain
// when alone.
TEST(PcxWriterBlocks, LinesAndPaletteBlock) {
  const struct {
    const char* what;
    Bytes line, encoded;
  } cases[] = {
      {"a run of 63", Bytes(63, 0x20), {0xFF, 0x20}},
      {"a run of 64", Bytes(64, 0x20), {0xFF, 0x20, 0x20}},
      {"a run of 65", Bytes(65, 0x20), {0xFF, 0x20, 0xC2, 0x20}},
      {"a lone C5h", {1, 0xC5, 2}, {1, 0xC1, 0xC5, 2}},
      {"one pixel below C0h", {0x3F}, {0x3F}},
      {"one pixel of C0h", {0xC0}, {0xC1, 0xC0}},
  };
  for (const auto& c : cases) {
    Bytes out{7};
    writePcxLine(out, c.line.data(), c.line.size());
    Bytes expected{7};
    expected.insert(expected.end(), c.encoded.begin(), c.encoded.end());
    EXPECT_EQ(out, expected) << c.what;
  }

  uint8_t colours[768];
  // Values 255 down to 0, most above 63, so any scaling would show. The size is 770 = the existing
  // byte + marker 12 + 768.
  for (int i = 0; i < 768; ++i) colours[i] = static_cast<uint8_t>(255 - i);
  Bytes out{7};
  writePcxPalette(out, colours);
  ASSERT_EQ(out.size(), 770u);
  EXPECT_EQ(out[1], 12);
  EXPECT_EQ(0, std::memcmp(out.data() + 2, colours, 768)) << "the palette block is not scaled";
}

class PcxWriterTest : public ::testing::Test {
 protected:
  // The folder is emptied so listing sees only this test's files. colours_ stays within 0-63, with
  // entry 0's red set to 63 so the screenshot's 252 can be checked. setColors makes them the shown
  // colours.
  void SetUp() override {
    pc::resetForTest();
    folder_ = testRoot() / "pcx-writer";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (int i = 0; i < 768; ++i) colours_[i] = static_cast<uint8_t>((i * 7 + i / 3) % 64);
    colours_[0] = 63;
    palette.setColors(colours_);
  }
  // Turns write failure off even if a test stopped before doing so.
  void TearDown() override { pc::failWritesAfterForTest(-1); }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  // Reads the whole file; a missing file gives empty bytes.
  static Bytes contents(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  static PcxPicture readBack(const std::string& name) {
    PcxPicture picture;
    std::string why;
    EXPECT_TRUE(decodePcx(contents(name), picture, why)) << name << ": " << why;
    return picture;
  }

  // Sorted so comparisons do not depend on directory order.
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
  uint8_t colours_[768];
};

// Flat, gradient and run-heavy pictures, odd sizes included, come back pixel for pixel with the
// shown colours.
TEST_F(PcxWriterTest, SavedPicturesReadBackAsTheyWere) {
  struct Case {
    const char* what;
    int width, height;
    Bytes pixels;
  };
  // Row-major, with pixel(x, y) cut to 8 bits; the gradient x + y reaches 518 and wraps.
  auto make = [](int width, int height, auto pixel) {
    Bytes pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(pixel(x, y));
    return pixels;
  };
  // Runs of 1, 62, 63, 64, 65, 126 and 127 equal bytes, above and below C0h, each row shifted so
  // runs cross the row ends at different places.
  const int runs[] = {1, 62, 63, 64, 65, 126, 127};
  Bytes runPixels;
  // Filled to 317 × 9 = 2853 pixels, then cut. Odd n gives C0h + n and even n gives n, so
  // neighbouring runs never share a value.
  for (int n = 0; runPixels.size() < 317u * 9; ++n)
    runPixels.insert(runPixels.end(), static_cast<size_t>(runs[n % 7]), static_cast<uint8_t>(n % 2 ? 0xC0 + n : n));
  runPixels.resize(317u * 9);
  const Case cases[] = {
      {"flat C7h", 320, 200, Bytes(64000, 0xC7)},
      {"flat 0", 320, 200, Bytes(64000, 0)},
      {"gradient", 320, 200, make(320, 200, [](int x, int y) { return x + y; })},
      {"runs across the encoder's limits", 317, 9, runPixels},
      {"one pixel", 1, 1, {0xFE}},
      {"one column", 1, 200, make(1, 200, [](int, int y) { return y / 3 + 0xB0; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case saves to the same name, replacing the last.
    ASSERT_TRUE(savePcx(path("picture.pcx"), c.pixels.data(), c.width, c.height));
    const PcxPicture picture = readBack(path("picture.pcx"));
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    EXPECT_EQ(picture.pixels, c.pixels);
    EXPECT_EQ(0, std::memcmp(picture.palette, colours_, 768)) << "6-bit colours come back as they were";
  }
  EXPECT_EQ(listing(), std::vector<std::string>{"picture.pcx"}) << "each save replaced the last, nothing beside it";
}

TEST_F(PcxWriterTest, ScreenshotPutsTheScreenBetweenBlackBorders) {
  uint8_t* screen = linear(0xA0000);
  // Rows are 256 bytes apart here, with the first and last columns FFh so a shift would show.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 256; ++x) screen[y * 256 + x] = static_cast<uint8_t>(x == 0 || x == 255 ? 0xFF : x ^ y);
  std::memset(screen + 51200, 0x55, 64000 - 51200);  // past the 256 × 200 screen: not saved

  ASSERT_TRUE(saveScreenshot(path("shot.pcx")));
  const Bytes file = contents(path("shot.pcx"));

  // xMax is 319 (0x013F) and yMax 199, and 320 and 200 sit in bytes 12-15. There is 1 plane of 320
  // bytes per line, byte 68 is 2, and the rest is 0.
  std::array<uint8_t, 128> header{};
  const uint8_t start[16] = {10, 5, 1, 8, 0, 0, 0, 0, 0x3F, 0x01, 199, 0, 0x40, 0x01, 200, 0};
  std::copy(std::begin(start), std::end(start), header.begin());
  header[65] = 1;
  header[66] = 0x40;
  header[67] = 0x01;
  header[68] = 2;
  ASSERT_GE(file.size(), 128u + 769u);
  EXPECT_TRUE(std::equal(header.begin(), header.end(), file.begin())) << "header bytes 0-127";
  EXPECT_EQ(file[file.size() - 769], 12);
  // The palette block holds 8-bit values: 63 × 4 = 252.
  EXPECT_EQ(file[file.size() - 768], 252) << "colour 0's red, 63, is written as 252";

  const PcxPicture picture = readBack(path("shot.pcx"));
  ASSERT_EQ(picture.pixels.size(), 64000u);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      // Screen column x − 32 lands at x, with 32 black columns each side: 32 + 256 + 32 = 320.
      const uint8_t expected = x < 32 || x >= 288 ? 0 : screen[y * 256 + x - 32];
      ASSERT_EQ(picture.pixels[static_cast<size_t>(y) * 320 + x], expected) << x << ", " << y;
    }
  EXPECT_EQ(picture.palette[0], 63) << "and read back as 63";
  EXPECT_EQ(0, std::memcmp(picture.palette, colours_, 768));
}

// A full disk part way through, a folder that is not there or is a file, and a name taken by a
// folder: each save says so, leaves the old file byte for byte and no temporary file.
TEST_F(PcxWriterTest, FailedSavesKeepTheOldFileAndSaySo) {
  // A good file to be kept through the failures below.
  const Bytes pixels(64000, 3);
  ASSERT_TRUE(savePcx(path("old.pcx"), pixels.data(), 320, 200));
  const Bytes old = contents(path("old.pcx"));
  // Writes fail after 0, 100, 128 and 900 bytes: before anything, inside the header, just after
  // it, and in the pixel data. "No space left" is the system's text for a full disk.
  for (int64_t writtenBeforeFailing : {0, 100, 128, 900}) {
    SCOPED_TRACE(writtenBeforeFailing);
    pc::failWritesAfterForTest(writtenBeforeFailing);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(saveScreenshot(path("old.pcx")));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("old.pcx could not be saved: No space left"), std::string::npos) << said;
    EXPECT_EQ(contents(path("old.pcx")), old);
    EXPECT_EQ(listing(), std::vector<std::string>{"old.pcx"});
  }
  // Off again, so only the bad paths below fail.
  pc::failWritesAfterForTest(-1);

  // taken.pcx is a folder and plain-file a file, so plain-file/shot.pcx has no folder to go in,
  // and missing/ does not exist.
  fs::create_directory(folder_ / "taken.pcx");
  std::ofstream(path("plain-file")) << "x";
  const std::string names[] = {path("missing/shot.pcx"), path("plain-file/shot.pcx"), path("taken.pcx")};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(saveScreenshot(name));
    EXPECT_NE(testing::internal::GetCapturedStderr().find(name + " could not be saved"), std::string::npos);
  }
  // No file appears anywhere, and taken.pcx stays an empty folder.
  EXPECT_EQ(listing(), (std::vector<std::string>{"old.pcx", "plain-file", "taken.pcx"}));
  EXPECT_TRUE(fs::is_empty(folder_ / "taken.pcx"));
}

// Sizes the header's 16-bit fields cannot hold would give a file no reader takes: nothing is
// written.
TEST_F(PcxWriterTest, SizesTheHeaderCannotHoldAreRefused) {
  const Bytes pixel(1, 9);
  // Sizes of 0 or below, and 65536, one past the 65535 a 16-bit field holds.
  const struct { int width, height; } cases[] = {{0, 1}, {1, 0}, {-1, 1}, {1, -5}, {65536, 1}, {1, 65536}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(savePcx(path("odd.pcx"), pixel.data(), c.width, c.height));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("odd.pcx is not saved"), std::string::npos);
  }
  // Not even a temporary file is left.
  EXPECT_TRUE(fs::is_empty(folder_));
}

}  // namespace
