// The 320-wide screen routines keep every store inside their 320 × 200 destination.
#include <gtest/gtest.h>

#include <vector>

#include "engine/video.h"
#include "pc/machine.h"
#include "pc/memory.h"

namespace {

// Each side of the screen has 4096 guard bytes of 0xEE, so a store that strays within that reach
// changes a guard.
constexpr int kGuard = 4096;
constexpr int kSize = 320 * 200;

// A destination with guard bytes before and after it.
struct Guarded {
  // Both guards and the screen start as 0xEE, so a count of any other value only counts what the
  // routine stored.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kSize + 2 * kGuard, 0xEE);
  uint8_t* screen() { return bytes.data() + kGuard; }
  bool guardsIntact() const {
    for (int i = 0; i < kGuard; ++i)
      if (bytes[static_cast<size_t>(i)] != 0xEE || bytes[bytes.size() - 1 - static_cast<size_t>(i)] != 0xEE)
        return false;
    return true;
  }
  int count(uint8_t value) {
    int n = 0;
    for (int i = 0; i < kSize; ++i) n += screen()[i] == value;
    return n;
  }
};

TEST(Screen320, OutOfRangeStoresAreDropped) {
  std::vector<uint8_t> image(64 * 64, 5);
  const struct {
    int x, y, w, h;
    int stored;
  } rects[] = {
      {-10, -10, 64, 64, 54 * 54}, {300, 190, 64, 64, 20 * 10}, {-1000, 0, 64, 64, 0},
      {0, 5000, 64, 64, 0},        {10, 10, -5, 64, 0},         {0, 0, 64, 64, 64 * 64},
  };
  for (const auto& r : rects) {
    Guarded g;
    blitPacked320(r.x, r.y, r.w, r.h, g.screen(), image.data());
    EXPECT_TRUE(g.guardsIntact());
    EXPECT_EQ(g.count(5), r.stored) << r.x << "," << r.y;
    Guarded t;
    blitTransparent320(r.x, r.y, r.w, r.h, t.screen(), image.data());
    // The image has no zero pixel, so the transparent blit must store exactly as many pixels as
    // the packed one.
    EXPECT_EQ(t.count(5), r.stored);
    Guarded c;
    Guarded source;
    // Only the source's screen area holds 5, so the copy can only bring in what lies on the
    // screen.
    std::fill(source.screen(), source.screen() + kSize, 5);
    copyRect320(r.x, r.y, r.w, r.h, c.screen(), source.screen());
    EXPECT_TRUE(c.guardsIntact());
    EXPECT_EQ(c.count(5), r.stored);
  }
}

TEST(Screen320, TransparentBlitSkipsZero) {
  Guarded g;
  const uint8_t image[4] = {1, 0, 0, 2};
  // A 2 × 2 image whose two zero pixels leave their 0xEE. The last pixel lands at 321, one row of
  // 320 down and one column across.
  blitTransparent320(0, 0, 2, 2, g.screen(), image);
  EXPECT_EQ(g.screen()[0], 1);
  EXPECT_EQ(g.screen()[1], 0xEE);
  EXPECT_EQ(g.screen()[321], 2);
}

TEST(Screen320, FillSpanStoresNothingWhenTheEndIsNotPastTheStart) {
  const struct {
    int x1, x2, y;
    int stored;
  } spans[] = {{10, 20, 5, 10},      {20, 10, 5, 0},   {10, 10, 5, 0}, {-10, 5, 0, 5},
               {300, 9999, 199, 20}, {0, 320, 200, 0}, {0, 320, -1, 0}};
  for (const auto& s : spans) {
    Guarded g;
    fillSpan320(s.x1, s.x2, s.y, 9, g.screen());
    EXPECT_TRUE(g.guardsIntact());
    EXPECT_EQ(g.count(9), s.stored) << s.x1 << ".." << s.x2 << " y " << s.y;
  }
}

TEST(Screen320, RotatedLineTakesTheShiftModulo320) {
  std::vector<uint8_t> line(320);
  for (int i = 0; i < 320; ++i) line[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  const struct {
    int shift;
    uint8_t first;
  } cases[] = {{0, 0}, {5, 5}, {325, 5}, {-1, 63 /* 319 & 0xFF */}, {640, 0}};
  for (const auto& c : cases) {
    Guarded g;
    copyLineRotated320(c.shift, 3, g.screen(), line.data());
    EXPECT_EQ(g.screen()[3 * 320], c.first) << c.shift;
    // Line byte 238 equals 0xEE, so one stored byte cannot be told from the fill.
    EXPECT_EQ(g.count(0xEE), kSize - 320 + 1);  // the line holds one 0xEE itself
  }
  Guarded g;
  // Rows 200 and -1 lie outside the screen, so neither call stores anything.
  copyLineRotated320(1, 200, g.screen(), line.data());
  copyLineRotated320(1, -1, g.screen(), line.data());
  EXPECT_TRUE(g.guardsIntact());
  EXPECT_EQ(g.count(0xEE), kSize);
}

TEST(Screen320, PutPixelStaysOnTheScreen) {
  pc::resetForTest();
  // The pixel routine writes into memory at linear address 0xA0000.
  uint8_t* screen = linear(0xA0000);
  putPixel320(319, 199, 7);
  putPixel320(320, 0, 8);
  putPixel320(0, 200, 8);
  putPixel320(-1, 10, 8);
  EXPECT_EQ(screen[199 * 320 + 319], 7);
  // All 65536 bytes from that address are scanned, more than the 64000 the screen uses, to catch
  // an off-screen pixel landing past the end.
  for (int i = 0; i < 65536; ++i) ASSERT_NE(screen[i], 8) << i;
}

}  // namespace
