// The one replay routine of compiled sprites: exact inside its target, clipped at its edges.
#include <gtest/gtest.h>

#include <vector>

#include "formats/frame.h"

namespace {

// A 5 × 3 image with a hole: runs of several lengths on every row.
//   row 0: 1 2 . 3 4
//   row 1: 5 6 7 8 9
//   row 2: . . a . .
constexpr uint8_t kPixels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr SpriteRun kRuns[] = {{0, 0, 2, 0}, {0, 3, 2, 2}, {1, 0, 5, 4}, {2, 2, 1, 9}};
constexpr CompiledSprite kSprite = {4, kRuns, kPixels};
constexpr int kImageWidth = 5, kImageHeight = 3;
constexpr uint8_t kImage[kImageHeight][kImageWidth] = {{1, 2, 0, 3, 4}, {5, 6, 7, 8, 9}, {0, 0, 10, 0, 0}};

TEST(SpriteReplay, StoresOpaquePixelsAtTheirPlacesAndClipsAtTheTargetsEdges) {
  constexpr int32_t kLines = 6;
  // Corners (line, column) of the image in the target, inside and across each edge.
  const struct {
    int64_t line, column;
  } corners[] = {{0, 0}, {2, 100}, {3, 395}, {0, 397}, {-1, 10}, {-3, 10}, {4, 0}, {5, 399}, {9, 0}, {-2, -3}, {1, -3}};
  for (const auto& c : corners) {
    std::vector<uint8_t> buffer(kLines * kSpriteLineBytes + 2 * kSpriteLineBytes, 0xEE);
    uint8_t* target = buffer.data() + kSpriteLineBytes;  // a guard line on either side
    const int64_t d = c.line * kSpriteLineBytes + c.column + kSpriteBias;
    replaySprite(kSprite, {target, kLines}, d);

    // The model: a corner left of column 0 lies at the end of the line above, as D names it.
    const int64_t corner = d - kSpriteBias;
    const int64_t line0 =
        corner >= 0 ? corner / kSpriteLineBytes : -((-corner + kSpriteLineBytes - 1) / kSpriteLineBytes);
    const int64_t column0 = corner - line0 * kSpriteLineBytes;
    std::vector<uint8_t> expected(buffer.size(), 0xEE);
    for (int i = 0; i < kImageHeight; ++i) {
      for (int j = 0; j < kImageWidth; ++j) {
        const int64_t line = line0 + i, column = column0 + j;
        if (kImage[i][j] && line >= 0 && line < kLines && column < kSpriteLineBytes)
          expected[static_cast<size_t>((line + 1) * kSpriteLineBytes + column)] = kImage[i][j];
      }
    }
    EXPECT_EQ(buffer, expected) << "corner " << c.line << ", " << c.column;
  }
}

TEST(SpriteReplay, AnEmptySpriteStoresNothing) {
  std::vector<uint8_t> buffer(kSpriteLineBytes, 0xEE);
  replaySprite({0, nullptr, nullptr}, {buffer.data(), 1}, kSpriteBias);
  EXPECT_EQ(buffer, std::vector<uint8_t>(kSpriteLineBytes, 0xEE));
}

// Runs of every length from 1 to 40 (one a row, each a little further right), placed by line and
// column: every pixel of a run lands once at its place, cut where its line or the target ends,
// and nothing around it changes, whichever width of moves the run is copied in.
TEST(SpriteReplay, RunsOfEveryLengthStoreExactlyTheirPixels) {
  constexpr int kRows = 40;
  std::vector<SpriteRun> runs;
  std::vector<uint8_t> pixels;
  for (int r = 0; r < kRows; ++r) {
    runs.push_back({r, r % 3, r + 1, static_cast<int32_t>(pixels.size())});
    for (int j = 0; j <= r; ++j) pixels.push_back(static_cast<uint8_t>(1 + (r * 7 + j) % 250));
  }
  const CompiledSprite sprite = {kRows, runs.data(), pixels.data()};
  constexpr int32_t kLines = 50;
  const struct {
    int64_t line, column;
  } corners[] = {{0, 0}, {5, 200}, {10, 360}, {10, 390}, {-20, 0}, {30, 7}, {0, -17}, {2, -45}, {-39, 399}, {49, 100}};
  for (const auto& c : corners) {
    std::vector<uint8_t> buffer((kLines + 2) * kSpriteLineBytes, 0xEE);
    uint8_t* target = buffer.data() + kSpriteLineBytes;  // a guard line on either side
    replaySpriteAt(sprite, {target, kLines}, c.line, c.column);
    std::vector<uint8_t> expected(buffer.size(), 0xEE);
    for (const SpriteRun& run : runs) {
      for (int j = 0; j < run.length; ++j) {
        const int64_t line = c.line + run.row, column = c.column + run.column + j;
        if (line >= 0 && line < kLines && column >= 0 && column < kSpriteLineBytes)
          expected[static_cast<size_t>((line + 1) * kSpriteLineBytes + column)] =
              pixels[static_cast<size_t>(run.first + j)];
      }
    }
    EXPECT_EQ(buffer, expected) << "corner " << c.line << ", " << c.column;
  }
}

}  // namespace
