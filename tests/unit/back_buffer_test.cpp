// The back buffer's routines: the frame copy to the screen, stamping into the ground with the
// twins it needs, shadows from the clean ground, row stores kept inside the rings, and the
// recolouring routines.
#include <algorithm>
#include <span>

#include "engine/recolour.h"
#include "frames/playfield.h"
#include "pc/ports.h"
#include "tests/unit/playfield_support.h"

namespace {

using BackBufferTest = PlayfieldTest;

// Every byte of the view ring says where it lies; the ground ring holds another pattern.
void fillRingsWithPatterns() {
  for (int32_t i = 0; i < kViewLines * kViewLineBytes; ++i)
    viewRing[i] = static_cast<uint8_t>((i / kViewLineBytes) * 7 + (i % kViewLineBytes) * 13);
  for (int32_t i = 0; i < kRingPositions * kPlayfieldWidth; ++i)
    backgroundRing[i] = static_cast<uint8_t>((i / kPlayfieldWidth) * 3 + (i % kPlayfieldWidth) * 5 + 1);
}

TEST_F(BackBufferTest, PresentingCopiesTheWindowByteForByteWithoutTouchingAPort) {
  static int portAccesses = 0;
  pc::attachPortLog([](const pc::PortAccess&) { ++portAccesses; });
  for (int32_t line : {0, 207}) {
    for (int32_t camera : {0, 32, 64}) {
      fillRingsWithPatterns();
      uint8_t* screen = linear(0xA0000);
      std::memset(screen, 0xEE, 0x10000);
      scrollLine = line;
      pointAtScrollLine();
      portAccesses = 0;
      presentFrame(viewOrigin, camera);
      EXPECT_EQ(portAccesses, 0);
      for (int32_t y = 0; y < kViewRows; ++y)
        for (int32_t x = 0; x < kScreenWidth; ++x)
          ASSERT_EQ(screen[y * kScreenWidth + x], viewRing[(100 + line + y) * kViewLineBytes + 40 + camera + x])
              << line << ", " << camera << ": " << x << ", " << y;
      for (int32_t i = kScreenWidth * kViewRows; i < 0x10000; ++i) ASSERT_EQ(screen[i], 0xEE) << i;
    }
  }
  pc::attachPortLog(nullptr);
}

// What the rings hold after a stamp, from the rings before it and the crater drawn in a copy
// of the view: the image's rows reach the ground, and from its top to the end of the ring's
// first half the view rows reach their twins in both rings.
TEST_F(BackBufferTest, StampsEnterTheGroundAndTheTwinsOnlyInsideTheView) {
  const Frame& crater = frames::playfield::crater;  // box -15, -9, 13, 20
  const struct {
    int32_t scrollLine, y;
    bool stamps;
  } cases[] = {
      {50, 9, false},    // top 0
      {50, 180, false},  // bottom 200
      {50, 10, true},    // top 1: twins from ring position 51 to 207
      {0, 179, true},    // bottom 199: twins from 170 to 207
      {150, 65, true},   // top at ring position 206, just below the last
      {150, 66, true},   // top at ring position 207: the image's rows only, no twin
      {200, 100, true},  // top at 291: no twin
  };
  for (const auto& c : cases) {
    fillRingsWithPatterns();
    scrollLine = c.scrollLine;
    pointAtScrollLine();
    std::vector<uint8_t> viewBefore(std::begin(viewRing), std::end(viewRing));
    std::vector<uint8_t> groundBefore(std::begin(backgroundRing), std::end(backgroundRing));
    // The crater as drawSprite puts it, in a copy of the view.
    drawSprite(100 + crater.drawOffsetX, c.y + crater.drawOffsetY, crater.sprite);
    std::vector<uint8_t> drawn(std::begin(viewRing), std::end(viewRing));
    std::copy(viewBefore.begin(), viewBefore.end(), viewRing);

    stampFrame(100, c.y, crater);

    const int32_t top = c.y + crater.box[1], bottom = c.y + crater.box[3];
    const bool stamped = top > 0 && bottom < 200;
    EXPECT_EQ(stamped, c.stamps);
    std::vector<uint8_t> viewExpected = stamped ? drawn : viewBefore;
    std::vector<uint8_t> groundExpected = groundBefore;
    const auto viewLine = [&](std::vector<uint8_t>& ring, int32_t p) {
      return ring.data() + kViewCorner + p * kViewLineBytes;
    };
    if (stamped) {
      for (int32_t row = top; row <= bottom; ++row) {
        std::memcpy(groundExpected.data() + (scrollLine + row) * kPlayfieldWidth, viewLine(drawn, scrollLine + row),
                    kPlayfieldWidth);
      }
      for (int32_t row = top; scrollLine + top < 207 && scrollLine + row < 208; ++row) {
        std::memcpy(viewLine(viewExpected, scrollLine + row + 208), viewLine(drawn, scrollLine + row), kPlayfieldWidth);
        std::memcpy(groundExpected.data() + (scrollLine + row + 208) * kPlayfieldWidth,
                    viewLine(drawn, scrollLine + row), kPlayfieldWidth);
      }
    }
    EXPECT_TRUE(std::equal(viewExpected.begin(), viewExpected.end(), viewRing)) << c.scrollLine << ", " << c.y;
    EXPECT_TRUE(std::equal(groundExpected.begin(), groundExpected.end(), backgroundRing))
        << c.scrollLine << ", " << c.y;
    if (stamped) {
      EXPECT_NE(groundPixel(100, c.y), groundBefore[(scrollLine + c.y) * kPlayfieldWidth + 100]);
    }
  }
}

TEST_F(BackBufferTest, RowStoresStayInsideTheRings) {
  for (int32_t line : {0, 207}) {
    fillRingsWithPatterns();
    scrollLine = line;
    pointAtScrollLine();
    storeRows(-500, 700);
    for (int32_t p = 0; p < kRingPositions; ++p)
      ASSERT_EQ(std::memcmp(groundRingLine(p), viewRingLine(p), kPlayfieldWidth), 0) << line << ": " << p;
    fillRingsWithPatterns();
    storeRowsBoth(-500, 700);
    // Every row of the first half has its twin, also those above the view.
    for (int32_t p = 0; p < kRingHalf; ++p) {
      ASSERT_EQ(std::memcmp(viewRingLine(p + kRingHalf), viewRingLine(p), kPlayfieldWidth), 0) << p;
      ASSERT_EQ(std::memcmp(groundRingLine(p + kRingHalf), viewRingLine(p), kPlayfieldWidth), 0) << p;
    }
  }
}

TEST_F(BackBufferTest, ShadowsShowTheCleanGroundTwoEntriesOnExactlyWhereTheSpansSay) {
  // Three pixels; a span of length 0 that only moves both pointers by 5; on to the next row
  // (400 and 320 bytes on, less the 8 already passed); four pixels; one skipped, two more.
  const ShadowSpan spans[] = {{0, 0, 3}, {5, 5, 0}, {392, 312, 4}, {1, 1, 2}};
  const ShadowSpanList list = {4, spans};
  const std::set<std::pair<int, int>> shaded = {{100, 50}, {101, 50}, {102, 50}, {100, 51}, {101, 51},
                                                {102, 51}, {103, 51}, {105, 51}, {106, 51}};
  scrollLine = 120;
  pointAtScrollLine();
  std::memset(viewRing, 0xEE, sizeof viewRing);
  for (int32_t y = 0; y < kViewRows; ++y)
    for (int32_t x = 0; x < kPlayfieldWidth; ++x)
      backgroundLine[y * kPlayfieldWidth + x] = static_cast<uint8_t>(250 + x % 6);
  drawShadowSpans(100, 50, &list);
  for (int32_t y = 45; y < 56; ++y)
    for (int32_t x = 90; x < 115; ++x) {
      const bool inShadow = shaded.count({x, y}) > 0;
      ASSERT_EQ(viewPixel(x, y), inShadow ? static_cast<uint8_t>(groundPixel(x, y) + 2) : 0xEE) << x << ", " << y;
    }
  EXPECT_EQ(std::count(std::begin(viewRing), std::end(viewRing), 0xEE), kViewLines * kViewLineBytes - 9);
  // 254 and 255 come round to 0 and 1.
  EXPECT_EQ(viewPixel(100, 50), 0);
  EXPECT_EQ(viewPixel(101, 50), 1);
}

TEST_F(BackBufferTest, ShadowsWhoseGroundLiesOutsideTheRingAreCut) {
  // Eight pixels on each of 12 rows.
  std::vector<ShadowSpan> rows(12, ShadowSpan{392, 312, 8});
  rows[0] = {0, 0, 8};
  const ShadowSpanList list = {12, rows.data()};
  for (int32_t i = 0; i < kRingPositions * kPlayfieldWidth; ++i) backgroundRing[i] = 7;
  const struct {
    int32_t scrollLine, x, y;
    int32_t drawn;  // pixels with their ground inside the ring
  } cases[] = {
      {207, 100, 200, 9 * 8},  // view rows 200-211 are ring positions 407-418: three rows lie past the ring
      {0, -4, 0, 12 * 4},      // four pixels of each row left of its line's column 0
      {0, 100, -150, 0},       // wholly above the ring
      {100, 10, 20, 12 * 8},   // inside
  };
  for (const auto& c : cases) {
    std::memset(viewRing, 0xEE, sizeof viewRing);
    scrollLine = c.scrollLine;
    pointAtScrollLine();
    drawShadowSpans(c.x, c.y, &list);
    EXPECT_EQ(std::count(std::begin(viewRing), std::end(viewRing), 9), c.drawn) << c.scrollLine << ", " << c.y;
    EXPECT_EQ(std::count(std::begin(viewRing), std::end(viewRing), 0xEE), kViewLines * kViewLineBytes - c.drawn);
  }
}

// The sprite's opaque pixels as (row, column, value), read from its runs.
struct ImagePixel {
  int32_t row, column;
  uint8_t value;
};
std::vector<ImagePixel> opaquePixels(const CompiledSprite& sprite) {
  std::vector<ImagePixel> pixels;
  for (int32_t r = 0; r < sprite.runCount; ++r) {
    const SpriteRun& run = sprite.runs[r];
    for (int32_t k = 0; k < run.length; ++k) pixels.push_back({run.row, run.column + k, sprite.pixels[run.first + k]});
  }
  return pixels;
}

// Cut at line ends (the later programs), every pixel of an image goes to its own view line,
// placed by x and y, or nowhere: the guard columns 0-39 and 360-399, the lines beside the
// image's and the lines outside the ring keep every byte unless the image itself covers them.
// Placed by address (stage 2), an image whose corner lies past a line's end starts on the line
// beside it, as stage 2's sliding banners always have.
TEST_F(BackBufferTest, SpritesAreCutAtTheEndsOfTheirOwnViewLinesOrPlacedByAddress) {
  const Frame& craft = frames::playfield::craft64;  // 64 × 48
  const struct {
    int32_t scrollLine, x, y;
  } cases[] = {
      {100, 100, 50},     // inside the margins
      {100, -40, 50},     // flush with the left margin's first column
      {100, 296, 50},     // flush with the right margin's last column
      {100, 345, 50},     // past the right end of its lines: the rest would land on the next lines
      {100, -70, 50},     // past the left end: the rest would land on the lines above
      {0, 100, -130},     // above the ring's first line
      {207, 100, 300},    // below its last
      {100, 100000, 50},  // far right, far left, far up and down: nothing
      {100, -100000, 50}, {100, 100, -5000}, {100, 100, 5000},
  };
  const std::vector<ImagePixel> pixels = opaquePixels(*craft.sprite);
  for (const StageBuild& profile : {kStage2, kStage5, kStage6, kTitle}) {
    installStageBuild(profile);
    const bool byAddress = profile.objects.spriteRows == SpriteRows::byAddress;
    for (const auto& c : cases) {
      fillRingsWithPatterns();
      scrollLine = c.scrollLine;
      pointAtScrollLine();
      std::vector<uint8_t> expected(std::begin(viewRing), std::end(viewRing));
      int64_t line0 = 100 + c.scrollLine + int64_t{c.y}, column0 = 40 + int64_t{c.x};
      if (byAddress) {
        const int64_t corner = line0 * kViewLineBytes + column0;
        line0 = corner / kViewLineBytes - (corner % kViewLineBytes < 0 ? 1 : 0);
        column0 = corner - line0 * kViewLineBytes;
      }
      for (const ImagePixel& p : pixels) {
        const int64_t line = line0 + p.row, column = column0 + p.column;
        if (line >= 0 && line < kViewLines && column >= 0 && column < kViewLineBytes)
          expected[static_cast<size_t>(line * kViewLineBytes + column)] = p.value;
      }
      drawSprite(c.x, c.y, craft.sprite);
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), viewRing))
          << (byAddress ? "by address: " : "cut: ") << c.scrollLine << ", " << c.x << ", " << c.y;
    }
  }
}

// Inside the margins the placement by line and column stores what the byte address stores.
TEST_F(BackBufferTest, SpritesInsideTheMarginsDrawAsTheirByteAddressSays) {
  installStageBuild(kStage6);
  for (const NamedFrame& named :
       std::span(frames::playfield::frameSet.frames, frames::playfield::frameSet.frameCount)) {
    for (const auto& [x, y] : {std::pair{-40 + 32, -100 + 24}, std::pair{100, 100}, std::pair{327, 190}}) {
      fillRingsWithPatterns();
      scrollLine = 150;
      pointAtScrollLine();
      const Frame& f = *named.frame;
      replaySprite(*f.sprite, {viewRing, kViewLines},
                   (viewOrigin - viewRing) + kViewCorner + int64_t{y + f.drawOffsetY} * kViewLineBytes + x +
                       f.drawOffsetX + kSpriteBias);
      const std::vector<uint8_t> byAddress(std::begin(viewRing), std::end(viewRing));
      fillRingsWithPatterns();
      drawSprite(x + f.drawOffsetX, y + f.drawOffsetY, f.sprite);
      EXPECT_TRUE(std::equal(byAddress.begin(), byAddress.end(), viewRing)) << named.name << " at " << x << ", " << y;
    }
  }
}

// A shadow placed where its ground would lie below the ring, above it or past column 319 of its
// line: each of its pixels lands on its own line or is skipped, by comparison of every byte of
// both rings, guard rows and columns included.
TEST_F(BackBufferTest, ShadowPixelsOutsideTheirLinesOrTheRingsAreSkipped) {
  // A 12-row, 8-column block.
  std::vector<ShadowSpan> rows(12, ShadowSpan{392, 312, 8});
  rows[0] = {0, 0, 8};
  const ShadowSpanList list = {12, rows.data()};
  const struct {
    int32_t scrollLine, x, y;
  } cases[] = {
      {207, 100, 195},  // near view row 200: its lower rows' ground lies past the ring's end
      {3, 100, -9},     // above the view at a small scroll line: its upper rows' ground lies before it
      {100, 316, 60},   // past x 320: the ground of four columns lies on the next line
      {100, -3, 60},    // left of x 0: on the line above
      {100, 100, 60},   // inside
      // The still stage stands at scroll line 188: a caster low on the screen reads ground lines
      // past the ring's end, one high above it lines of the ring well inside.
      {188, 150, 220},
      {188, 150, -60},
  };
  for (const auto& c : cases) {
    fillRingsWithPatterns();
    scrollLine = c.scrollLine;
    pointAtScrollLine();
    const std::vector<uint8_t> ground(std::begin(backgroundRing), std::end(backgroundRing));
    std::vector<uint8_t> expected(std::begin(viewRing), std::end(viewRing));
    for (int32_t r = 0; r < 12; ++r) {
      for (int32_t k = 0; k < 8; ++k) {
        const int64_t groundLine = c.scrollLine + c.y + r, column = c.x + k;
        if (groundLine < 0 || groundLine >= kRingPositions || column < 0 || column >= kPlayfieldWidth) continue;
        expected[static_cast<size_t>((100 + groundLine) * kViewLineBytes + 40 + column)] =
            static_cast<uint8_t>(ground[static_cast<size_t>(groundLine * kPlayfieldWidth + column)] + 2);
      }
    }
    drawShadowSpans(c.x, c.y, &list);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), viewRing)) << c.scrollLine << ", " << c.x << ", " << c.y;
    EXPECT_TRUE(std::equal(ground.begin(), ground.end(), backgroundRing));
  }
}

// Two spans on two rows: exactly their five pixels change, each to its ground + 2.
TEST_F(BackBufferTest, ATwoSpanShadowWritesExactlyItsPixels) {
  const ShadowSpan spans[] = {{0, 0, 3}, {398, 318, 2}};  // row 0: columns 0-2; row 1: columns 1-2
  const ShadowSpanList list = {2, spans};
  scrollLine = 40;
  pointAtScrollLine();
  std::memset(viewRing, 0xEE, sizeof viewRing);
  std::memset(backgroundRing, 254, sizeof backgroundRing);
  groundRingLine(40 + 11)[21] = 7;
  drawShadowSpans(20, 10, &list);
  EXPECT_EQ(viewPixel(20, 10), 0);
  EXPECT_EQ(viewPixel(21, 10), 0);
  EXPECT_EQ(viewPixel(22, 10), 0);
  EXPECT_EQ(viewPixel(21, 11), 9);
  EXPECT_EQ(viewPixel(22, 11), 0);
  EXPECT_EQ(std::count(std::begin(viewRing), std::end(viewRing), 0xEE), kViewLines * kViewLineBytes - 5);
}

TEST(Recolour, OnePixelRoutinesRecolourOnlyColour29OrStoreWhateverIsThere) {
  using Routine = void (*)(const SpriteTarget&, int64_t);
  const struct {
    Routine routine;
    uint8_t before, after;
  } cases[] = {
      {recolour29To23, 29, 23}, {recolour29To23, 30, 30}, {recolour29To17, 29, 17}, {recolour29To17, 0, 0},
      {storeColour23, 30, 23},  {storeColour23, 29, 23},  {storeColour17, 5, 17},   {storeColour17, 29, 17},
  };
  for (const auto& c : cases) {
    uint8_t lines[3 * kSpriteLineBytes];
    std::memset(lines, c.before, sizeof lines);
    const SpriteTarget target = {lines, 3};
    c.routine(target, kSpriteBias + kSpriteLineBytes + 7);  // line 1, column 7
    EXPECT_EQ(lines[kSpriteLineBytes + 7], c.after);
    EXPECT_EQ(std::count(std::begin(lines), std::end(lines), c.before),
              static_cast<long>(sizeof lines) - (c.before != c.after));
    // Outside the target: nothing.
    for (int64_t d : {int64_t{kSpriteBias} - 1, int64_t{kSpriteBias} + 3 * kSpriteLineBytes}) c.routine(target, d);
    EXPECT_EQ(std::count(std::begin(lines), std::end(lines), c.before),
              static_cast<long>(sizeof lines) - (c.before != c.after));
  }
}

}  // namespace
