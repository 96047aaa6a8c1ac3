// The logo as it turns over the menu, with the logo the build made ("pelk.dot" from the archive)
// and its beads: frame by frame over a whole swing, how much of the menu's lettering has a bead
// on it. The menu is drawn over the beads, but a bead behind a word fills the gaps between its
// letters and blurs their outline, so every letter pixel with a bead at its place counts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/archive.h"
#include "frames/title.h"
#include "title/logo.h"
#include "tools/art/kit/contact_sheet.h"

namespace {

constexpr int kWidth = 321, kHeight = 201;  // the positions the projection holds a dot to
constexpr int kSwing = 450;                 // frames from the nearest to the farthest and back
constexpr int kItemX = 160;
constexpr int kItemY[] = {110, 130, 150, 170};

// The screen pixels a frame covers when its object stands at (x, y).
void stamp(const Frame& frame, int x, int y, std::vector<uint8_t>& mask) {
  const std::vector<uint8_t> image = replayedFrame(frame);
  for (int row = 0; row < frame.height; ++row)
    for (int column = 0; column < frame.width; ++column) {
      if (!image[static_cast<size_t>(row * frame.width + column)]) continue;
      const int px = x + frame.drawOffsetX + column, py = y + frame.drawOffsetY + row;
      if (px >= 0 && px < kWidth && py >= 0 && py < kHeight) mask[static_cast<size_t>(py * kWidth + px)] = 1;
    }
}

TEST(LogoOverMenu, BeadsCoverFewOfTheMenusLettersOverAWholeSwing) {
  ASSERT_TRUE(openArchive(PELK_ARCHIVE)) << archiveFailure();
  std::string why;
  const bool read = readLogoModel(why);
  closeArchive();
  ASSERT_TRUE(read) << why;
  ASSERT_FALSE(logoModel.empty());

  std::vector<uint8_t> letters(kWidth * kHeight, 0);
  const Frame* const items[] = {&frames::title::item0, &frames::title::item1, &frames::title::item2,
                                &frames::title::item3};
  for (size_t i = 0; i < 4; ++i) stamp(*items[i], kItemX, kItemY[i], letters);
  long letterPixels = 0;
  for (uint8_t v : letters) letterPixels += v;
  ASSERT_GT(letterPixels, 0);

  const LogoState saved = logo;
  logo = LogoState{};
  long covered = 0;
  double worst = 0;
  for (int frame = 0; frame < kSwing; ++frame) {
    logoSpinner().update();
    std::vector<uint8_t> beads(kWidth * kHeight, 0);
    const Frame& bead = *logoLayer(logo.zoom).frame;
    for (const LogoPoint& p : logoModel) {
      const LogoPosition at = projectLogoPoint(p, logo);
      stamp(bead, at.x, at.y, beads);
    }
    long now = 0;
    for (size_t i = 0; i < letters.size(); ++i) now += letters[i] & beads[i];
    covered += now;
    worst = std::max(worst, static_cast<double>(now) / static_cast<double>(letterPixels));
  }
  logo = saved;
  const double share = static_cast<double>(covered) / static_cast<double>(letterPixels * kSwing);
  std::printf("menu letter pixels under a bead over %d frames: %.1f%% on average, %.1f%% at worst\n", kSwing,
              100 * share, 100 * worst);
  EXPECT_LE(share, 0.15);
}

}  // namespace
