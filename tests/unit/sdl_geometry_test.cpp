#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pc/sdl/window_geometry.h"

using pc::sdl::correctedSize;
using pc::sdl::nearestMap;
using pc::sdl::outputRect;
using pc::sdl::Rect;
using pc::sdl::Size;
using pc::sdl::stretchPicture;
using pc::sdl::stretchRow;
using pc::sdl::windowScale;

TEST(WindowGeometry, CorrectedSizeIsWhatTheMonitorShowed) {
  const struct {
    int width, height;
    double pixelAspect;
    bool aspect;
    Size shown;
  } cases[] = {
      {256, 200, 1.2, true, {256, 240}},   // the game's mode
      {320, 200, 1.2, true, {320, 240}},   // plain 13h
      {640, 480, 1.0, true, {640, 480}},   // 12h has square pixels
      {256, 200, 1.2, false, {256, 200}},  // correction off
      {320, 400, 0.6, true, {320, 240}},   // rounds, does not truncate
      {256, 201, 1.2, true, {256, 241}},   // 241.2
      {256, 199, 1.2, true, {256, 239}},   // 238.8
  };
  for (const auto& c : cases) {
    EXPECT_EQ(correctedSize(c.width, c.height, c.pixelAspect, c.aspect), c.shown)
        << c.width << "x" << c.height << " aspect " << c.pixelAspect << (c.aspect ? " on" : " off");
  }
}

TEST(WindowGeometry, ScaleZeroOrTooLargePicksTheLargestThatFitsTheDesktop) {
  const struct {
    int option;
    Size corrected, desktop;
    int scale;
  } cases[] = {
      {0, {256, 240}, {1280, 1024}, 4},   // height limits: 1024 / 240
      {0, {256, 240}, {1920, 1040}, 4},   // a desktop with a panel
      {0, {640, 480}, {1280, 1024}, 2},   // mode 12h
      {0, {640, 480}, {1919, 1439}, 2},   // one pixel short of 3 in both directions
      {0, {640, 480}, {1920, 1440}, 3},   // and exactly 3
      {0, {640, 480}, {600, 400}, 1},     // too small a desktop still gets a window
      {0, {256, 240}, {0, 0}, 1},         // desktop unknown
      {3, {256, 240}, {1280, 1024}, 3},   // asked for: taken as asked
      {6, {256, 240}, {1280, 1024}, 4},   // too large: the largest that fits
      {16, {640, 480}, {1920, 1440}, 3},  // the largest of all, in mode 12h
      {6, {256, 240}, {0, 0}, 6},         // desktop unknown: taken as asked
  };
  for (const auto& c : cases) {
    EXPECT_EQ(windowScale(c.option, c.corrected, c.desktop), c.scale)
        << "option " << c.option << ", " << c.corrected.width << "x" << c.corrected.height << " on " << c.desktop.width
        << "x" << c.desktop.height;
  }
}

TEST(WindowGeometry, OutputRectIsAWholeMultipleInTheMiddle) {
  const struct {
    Size corrected, output;
    Rect rect;
  } cases[] = {
      {{256, 240}, {1024, 960}, {0, 0, 1024, 960}},      // the window made for it
      {{256, 240}, {1280, 1024}, {128, 32, 1024, 960}},  // fullscreen: bars all round
      {{640, 480}, {1280, 1024}, {0, 32, 1280, 960}},
      {{256, 240}, {1920, 1080}, {448, 60, 1024, 960}},  // 4, not 4.5
      {{256, 240}, {1025, 961}, {0, 0, 1024, 960}},      // odd leftovers go right and down
      // Smaller than one copy: the largest of the same shape, never cut off.
      {{640, 480}, {320, 400}, {0, 80, 320, 240}},
      {{640, 480}, {800, 300}, {200, 0, 400, 300}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outputRect(c.corrected, c.output), c.rect)
        << c.corrected.width << "x" << c.corrected.height << " in " << c.output.width << "x" << c.output.height;
  }
  EXPECT_EQ(outputRect({256, 240}, {0, 0}), Rect{});  // a minimised window draws nothing
}

TEST(WindowGeometry, NearestStretchRepeatsEachRowInASteadyPattern) {
  const struct {
    int source, dest, fewest, most;
  } cases[] = {
      {200, 960, 4, 5},                     // the tall pixels at the default window: rows of 4 and 5
      {200, 240, 1, 2},                     // scale 1
      {256, 1024, 4, 4},                    // whole multiples: every pixel alike
      {480, 480, 1, 1},  {480, 240, 0, 1},  // shrinking drops every other row, never two running
  };
  for (const auto& c : cases) {
    const std::vector<int> map = nearestMap(c.source, c.dest);
    ASSERT_EQ(map.size(), static_cast<size_t>(c.dest));
    std::vector<int> shown(static_cast<size_t>(c.source), 0);
    for (size_t d = 0; d < map.size(); ++d) {
      ASSERT_GE(map[d], 0);
      ASSERT_LT(map[d], c.source);
      if (d > 0) {
        EXPECT_LE(map[d - 1], map[d]) << "in order";
      }
      ++shown[static_cast<size_t>(map[d])];
    }
    EXPECT_EQ(*std::min_element(shown.begin(), shown.end()), c.fewest) << c.source << " onto " << c.dest;
    EXPECT_EQ(*std::max_element(shown.begin(), shown.end()), c.most) << c.source << " onto " << c.dest;
  }
  EXPECT_TRUE(nearestMap(200, 0).empty());  // a minimised window
}

// The whole-number stretches repeat pixels in registers: the same row as the lookup at every
// width, including the pixels past the last group of four.
TEST(WindowGeometry, AStretchedRowShowsTheNearestPixelWithItsAlpha) {
  const struct {
    int source, dest;
  } cases[] = {{256, 1024}, {256, 512}, {256, 768}, {256, 256}, {258, 1032}, {6, 24}, {3, 6}, {320, 1280}, {256, 960}};
  for (const auto& c : cases) {
    std::vector<uint32_t> in(static_cast<size_t>(c.source));
    for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<uint32_t>(i * 0x010203u + 7);
    const std::vector<int> columns = nearestMap(c.source, c.dest);
    std::vector<uint32_t> out(static_cast<size_t>(c.dest), 0xDEADBEEFu);
    stretchRow(in, out, columns, 0xFF000000u);
    for (size_t x = 0; x < out.size(); ++x) {
      ASSERT_EQ(out[x], in[static_cast<size_t>(columns[x])] | 0xFF000000u)
          << c.source << " to " << c.dest << " at " << x;
    }
  }
}

// The whole picture into the window's image: every pixel the nearest one, aspect correction and
// bars included, only the rows that show the changed picture rows written, nothing outside the
// picture's place touched.
TEST(WindowGeometry, AStretchedPictureShowsTheNearestPixelOfEachChangedRow) {
  const struct {
    Size picture;
    bool aspect;
    Size image;
    int firstRow, endRow;  // the picture rows that changed
  } cases[] = {
      {{256, 200}, true, {1024, 960}, 0, 200},    // the default window: rows of 4 and 5
      {{320, 200}, true, {1280, 960}, 0, 200},    // the title's mode
      {{256, 200}, true, {1100, 1000}, 0, 200},   // bars all round
      {{256, 200}, true, {800, 740}, 37, 38},     // three times, one row changed
      {{256, 200}, false, {512, 400}, 190, 200},  // no correction, the bottom rows
      {{256, 200}, true, {256, 240}, 0, 1},       // scale 1, the top row
      {{258, 100}, true, {1032, 480}, 10, 90},    // a width that is no multiple of 4
      {{256, 200}, true, {200, 150}, 0, 200},     // a window smaller than the picture
      {{256, 200}, true, {1024, 960}, 120, 120},  // nothing changed: nothing written
  };
  constexpr uint32_t kUntouched = 0xDEADBEEFu, kAlpha = 0xFF000000u;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picture.width << "x" << c.picture.height << " into " << c.image.width << "x"
                                    << c.image.height << ", rows " << c.firstRow << "-" << c.endRow);
    std::vector<uint32_t> picture(static_cast<size_t>(c.picture.width * c.picture.height));
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFFu;
    const Rect rect = outputRect(correctedSize(c.picture.width, c.picture.height, 1.2, c.aspect), c.image);
    const std::vector<int> columns = nearestMap(c.picture.width, rect.width);
    const std::vector<int> rows = nearestMap(c.picture.height, rect.height);
    const int pitch = c.image.width + 3;  // padded rows, as a window's image may have
    std::vector<uint32_t> image(static_cast<size_t>(pitch * c.image.height), kUntouched);
    const auto written = stretchPicture(
        picture, c.picture.width, {c.firstRow, c.endRow}, columns, rows,
        reinterpret_cast<uint8_t*>(&image[static_cast<size_t>(rect.y * pitch + rect.x)]), pitch * 4, kAlpha);
    int firstY = rect.height, endY = 0;
    for (int y = 0; y < c.image.height; ++y) {
      const int row = y - rect.y;
      const bool shown = row >= 0 && row < rect.height && rows[static_cast<size_t>(row)] >= c.firstRow &&
                         rows[static_cast<size_t>(row)] < c.endRow;
      if (shown) firstY = std::min(firstY, row), endY = row + 1;
      for (int x = 0; x < pitch; ++x) {
        const int column = x - rect.x;
        const uint32_t expected = shown && column >= 0 && column < rect.width
                                      ? picture[static_cast<size_t>(rows[static_cast<size_t>(row)] * c.picture.width +
                                                                    columns[static_cast<size_t>(column)])] |
                                            kAlpha
                                      : kUntouched;
        ASSERT_EQ(image[static_cast<size_t>(y * pitch + x)], expected) << "at " << x << "," << y;
      }
    }
    if (endY == 0) {
      EXPECT_EQ(written.first, written.second) << "nothing written";
    } else {
      EXPECT_EQ(written, std::make_pair(firstY, endY));
    }
  }
}
