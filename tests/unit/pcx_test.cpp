// PCX pictures: decoding damaged and odd files, the line encoder, and showing a picture.
#include "engine/pcx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/archive.h"
#include "engine/palette.h"
#include "engine/video.h"
#include "formats/pcx_encode.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/vga.h"
#include "tests/test_root.h"
#include "tools/archive/archive_builder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A file of width × height pixels with the given run-length data and a palette whose component
// i is i % 256.
Bytes pcxFile(int width, int height, const Bytes& data) {
  // Bytes 8-11 hold xMax and yMax low byte first; with xMin and yMin left 0 the decoded size is
  // width × height.
  Bytes file(128, 0);
  file[8] = static_cast<uint8_t>(width - 1);
  file[9] = static_cast<uint8_t>((width - 1) >> 8);
  file[10] = static_cast<uint8_t>(height - 1);
  file[11] = static_cast<uint8_t>((height - 1) >> 8);
  file.insert(file.end(), data.begin(), data.end());
  file.push_back(12);
  for (int i = 0; i < 768; ++i) file.push_back(static_cast<uint8_t>(i));
  return file;
}

// On a refused file the test fails with the reason, and empty pixels come back.
Bytes decoded(const Bytes& file) {
  PcxPicture picture;
  std::string why;
  EXPECT_TRUE(decodePcx(file, picture, why)) << why;
  return picture.pixels;
}

// A count byte is C0h plus a length: C3h repeats the next byte 3 times, and C0h repeats it 0
// times. FFh repeats it 63 times, but only up to width × height. Data is read up to the last 768
// bytes. So in the short case the marker 12 becomes the fourth pixel, palette bytes are never
// read, and the last four pixels stay 0.
TEST(PcxDecode, RunLengthData) {
  const struct {
    const char* what;
    int width, height;
    Bytes data, pixels;
  } cases[] = {
      {"plain bytes", 4, 1, {1, 2, 3, 0xBF}, {1, 2, 3, 0xBF}},
      {"a run", 4, 1, {0xC3, 7, 9}, {7, 7, 7, 9}},
      {"count 0 writes nothing and eats the next byte", 2, 1, {0xC0, 5, 6, 8}, {6, 8}},
      {"a run cut at width × height", 3, 2, {1, 0xFF, 4, 9}, {1, 4, 4, 4, 4, 4}},
      {"a byte of C0h or more needs a run", 2, 1, {0xC1, 0xC5, 0xC1, 0xFF}, {0xC5, 0xFF}},
      // The palette marker 12 is read with the data, as it always was.
      {"data short: the rest stays 0", 4, 2, {5, 0xC2, 6}, {5, 6, 6, 12, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(decoded(pcxFile(c.width, c.height, c.data)), c.pixels) << c.what;

  // A count byte as the very last byte before the palette has no value after it.
  Bytes file = pcxFile(3, 1, {4});
  // Data {4} sits at 128, so 129 is the marker's place. C2h there has nothing left to repeat, and
  // pixels 1-2 stay 0.
  file[128 + 1] = 0xC2;  // the marker's place
  EXPECT_EQ(decoded(file), (Bytes{4, 0, 0}));
}

// Width is xMax 319 − xMin 10 + 1 = 310, and height is 199 − 100 + 1 = 100, so 31000 pixels.
// Palette components read as value ÷ 4: 4 → 1, 255 → 63.
TEST(PcxDecode, HeaderAndPalette) {
  Bytes file = pcxFile(320, 200, {});
  file[4] = 10;  // xMin: the width is xMax − xMin + 1
  file[6] = 100;
  PcxPicture picture;
  std::string why;
  ASSERT_TRUE(decodePcx(file, picture, why)) << why;
  EXPECT_EQ(picture.width, 310);
  EXPECT_EQ(picture.height, 100);
  EXPECT_EQ(picture.pixels.size(), 31000u);
  EXPECT_EQ(0, std::memcmp(picture.header, file.data(), 128));
  EXPECT_EQ(picture.palette[0], 0);
  EXPECT_EQ(picture.palette[4], 1);
  EXPECT_EQ(picture.palette[255], 63) << "component 255 becomes 63";
  EXPECT_EQ(picture.palette[767], 63);
}

// 896 bytes is exactly header plus palette, one short of the 897 asked for. xMin 2 past xMax 0
// leaves no width. pcxFile(65536, 65536) stores 65535 in both max fields.
TEST(PcxDecode, RefusesFilesThatCannotBeAPicture) {
  Bytes reversed = pcxFile(1, 1, {0});
  reversed[4] = 2;  // xMin past xMax
  const struct {
    const char* what;
    Bytes file;
    const char* message;
  } cases[] = {
      {"896 bytes: no data at all", Bytes(896, 0), "897 bytes"},
      {"tiny", Bytes(10, 0), "897 bytes"},
      {"width 0", reversed, "does not fit"},
      {"321 x 200", pcxFile(321, 200, {0}), "321 x 200"},
      {"65535 x 65535", pcxFile(65536, 65536, {0}), "does not fit"},
  };
  for (const auto& c : cases) {
    PcxPicture picture;
    std::string why;
    EXPECT_FALSE(decodePcx(c.file, picture, why)) << c.what;
    EXPECT_NE(why.find(c.message), std::string::npos) << c.what << ": " << why;
  }
  // 64000 × 1 has as many pixels as 320 × 200 and is taken, though its width passes 320.
  EXPECT_EQ(decoded(pcxFile(64000, 1, {0})).size(), 64000u);
}

// Runs stop at 63 (FFh). 64 equal bytes give a run of 63 and a lone 9, written plain since it is
// below C0h. 65 give 63 and a run of 2. A lone C0h or above still takes count C1h.
TEST(PcxEncode, LinesAreRunLengthEncodedByThemselves) {
  const struct {
    const char* what;
    Bytes line, encoded;
  } cases[] = {
      {"63 equal", Bytes(63, 9), {0xFF, 9}},
      {"64 equal", Bytes(64, 9), {0xFF, 9, 9}},
      {"65 equal", Bytes(65, 9), {0xFF, 9, 0xC2, 9}},
      {"a lone C5h", {0xC5}, {0xC1, 0xC5}},
      {"a lone 3Fh", {0x3F}, {0x3F}},
      {"mixed", {1, 1, 2, 0xC0, 0xC0, 3}, {0xC2, 1, 2, 0xC2, 0xC0, 3}},
  };
  for (const auto& c : cases) {
    Bytes out;
    // One line per call, so no run can join the end of one line to the next.
    encodePcxLine(c.line.data(), c.line.size(), out);
    EXPECT_EQ(out, c.encoded) << c.what;
  }
}

TEST(PcxEncode, PicturesComeBackAsWritten) {
  constexpr int kWidth = 131, kHeight = 7;  // odd: no padding evens a line
  Bytes pixels(kWidth * kHeight);
  // 70 of every 97 pixels are C7h and need count bytes; the rest vary as i × 31 cut to 8 bits.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % 97 < 70 ? 0xC7 : i * 31);
  uint8_t palette[768];
  for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i * 4);
  const Bytes file = encodePcx(pixels.data(), kWidth, kHeight, palette);

  // Bytes 0-3 are 10, 5, 1 and 8, and xMin and yMin are 0. xMax is 130 and yMax 6, with width and
  // height again in bytes 12-15.
  const uint8_t header[16] = {10, 5, 1, 8, 0, 0, 0, 0, kWidth - 1, 0, kHeight - 1, 0, kWidth, 0, kHeight, 0};
  EXPECT_EQ(0, std::memcmp(file.data(), header, 16));
  EXPECT_EQ(file[65], 1);
  EXPECT_EQ(file[66], kWidth);
  EXPECT_EQ(file[68], 2);
  // The palette block is the last 769 bytes: the marker, then the palette as given.
  EXPECT_EQ(file[file.size() - 769], 12);
  EXPECT_EQ(file.back(), palette[767]) << "the palette is written unchanged";

  PcxPicture picture;
  std::string why;
  ASSERT_TRUE(decodePcx(file, picture, why)) << why;
  EXPECT_EQ(picture.pixels, pixels);
  // Written as 4, read back as 4 ÷ 4 = 1.
  EXPECT_EQ(picture.palette[1], 1) << "8-bit components read back as 6-bit";
}

class ShowPictureTest : public ::testing::Test {
 protected:
  // Each test starts from a reset machine, set through the video BIOS with eax 0x13, and a folder
  // for the archive.
  void SetUp() override {
    pc::resetForTest();
    Registers r;
    r.eax = 0x13;
    callVideoBios(r);
    folder_ = testRoot() / "show-picture";
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { closeArchive(); }

  // An ASSERT here leaves only this helper, so a calling test carries on after a failure.
  void openWith(const std::vector<ArchiveInput>& inputs) {
    Bytes archive;
    std::string why;
    ASSERT_TRUE(buildArchive(inputs, archive, why)) << why;
    const std::string path = (folder_ / "tavrel.res").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    ASSERT_TRUE(openArchive(path.c_str())) << archiveFailure();
  }

  std::filesystem::path folder_;
};

TEST_F(ShowPictureTest, SmallPicturesFillTheStartOfTheScreenAndClearTheRest) {
  Bytes data;
  // 100 pairs of C3h and n give three pixels of each n from 1 to 100: 300 pixels, 150 × 2.
  for (int i = 0; i < 100; ++i) data.insert(data.end(), {0xC3, static_cast<uint8_t>(i + 1)});
  openWith({{"title.pcx", pcxFile(150, 2, data), "1"}});
  std::memset(linear(0xA0000), 0xEE, 64000);
  PcxPicture picture;
  showPicture(picture, "title.pcx");
  const uint8_t* screen = linear(0xA0000);
  EXPECT_EQ(screen[0], 1);
  EXPECT_EQ(screen[299], 100);
  for (int i = 300; i < 64000; ++i) ASSERT_EQ(screen[i], 0) << i;
  // DAC byte 765 is file component 765 % 256 = 253, read as 63; byte 4 is 4, read as 1.
  EXPECT_EQ(pc::dac()[3 * 255], 63) << "the file's colours are shown";
  EXPECT_EQ(pc::dac()[4], 1);
  EXPECT_TRUE(picture.pixels.empty()) << "the pixels are released again";
}

TEST_F(ShowPictureTest, MissingOrDamagedPicturesShowNothing) {
  // 500 bytes is below the 897 decodePcx asks for, and absent.pcx is not in the archive; neither
  // may touch screen or DAC.
  openWith({{"short.pcx", Bytes(500, 1), "1"}});
  std::memset(linear(0xA0000), 0xEE, 64000);
  const Bytes dacBefore(pc::dac(), pc::dac() + 768);
  PcxPicture picture;
  showPicture(picture, "absent.pcx");
  showPicture(picture, "short.pcx");
  EXPECT_EQ(linear(0xA0000)[63999], 0xEE);
  EXPECT_EQ(Bytes(pc::dac(), pc::dac() + 768), dacBefore);
}

}  // namespace
