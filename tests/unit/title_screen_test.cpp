// The title screen's frames in-process over the fixture ground: the slides' eleven places and
// the title picture's shadow, which is the only one the screen casts.
#include "title/title_screen.h"

#include <vector>

#include "frames/title.h"
#include "tests/unit/playfield_support.h"
#include "title/title.h"

namespace {

class TitleScreenTest : public PlayfieldTest {
 protected:
  StageBuild profile() const override { return kTitle; }

  void SetUp() override {
    PlayfieldTest::SetUp();
    loadFixtureMap(40);
    installFrameTail(kWindowTail);
    tileMap.fillScreen();
    cameraX = 32;
    initTitleScreenObjects();
  }

  // A run of the title at frame delay 0: its frames wait for nothing but the present.
  StageRun run_{kTitleProgram};

  // The title's objects are the program's own statics: never the list's to delete.
  void TearDown() override {
    for (GameObject& object : titleScreenObjects) objectList.remove(&object);
    PlayfieldTest::TearDown();
  }
};

// The x each probe stood at in each frame of a slide.
std::vector<std::vector<int32_t>> slideOf(const StageRun& run, bool in) {
  Probe fromLeft(0, 100), fromRight(0, 120);
  std::vector<std::vector<int32_t>> places(2);
  fromLeft.onUpdate = [&](Probe& p) { places[0].push_back(p.x); };
  fromRight.onUpdate = [&](Probe& p) { places[1].push_back(p.x); };
  objectList.add(&fromLeft);
  objectList.add(&fromRight);
  const Slider images[] = {{&fromLeft, -1}, {&fromRight, 1}};
  slide(run, images, in);
  objectList.remove(&fromLeft);
  objectList.remove(&fromRight);
  return places;
}

}  // namespace

// A slide is eleven frames of the program, the offset from the centre going 200, 180 … 0 in and
// 0 … 200 out, each image on its own side.
TEST_F(TitleScreenTest, SlidesRunElevenFramesTwentyPixelsApart) {
  const std::vector<int32_t> left = {-40, -20, 0, 20, 40, 60, 80, 100, 120, 140, 160};
  const std::vector<int32_t> right = {360, 340, 320, 300, 280, 260, 240, 220, 200, 180, 160};
  const int32_t progress = stageProgress;
  const auto in = slideOf(run_, true);
  EXPECT_EQ(in[0], left);
  EXPECT_EQ(in[1], right);
  EXPECT_EQ(stageProgress, progress + 11);
  const auto out = slideOf(run_, false);
  EXPECT_EQ(out[0], std::vector<int32_t>(left.rbegin(), left.rend()));
  EXPECT_EQ(out[1], std::vector<int32_t>(right.rbegin(), right.rend()));
}

// Over the ground, the picture's shadow shows the ground two entries darker; a menu item casts
// none: below it, every pixel its image leaves is the ground itself.
TEST_F(TitleScreenTest, OnlyThePictureCastsItsShadowAtGroundPlusTwo) {
  GameObject& picture = titleScreenObjects[15];
  GameObject& item = titleScreenObjects[10];
  picture.setFrame(&frames::title::picture);
  picture.setPosition(kScreenCentreX, 50);
  item.setFrame(&frames::title::item0);
  item.setPosition(kScreenCentreX, 150);
  objectList.add(&item);
  objectList.add(&picture);
  runTitleFrame(run_, false);

  // What the frame presented, against the clean ground it was drawn over.
  const uint8_t* screen = linear(0xA0000);
  int32_t shaded = 0, plain = 0;
  for (int32_t y = 0; y < kViewRows; ++y) {
    const int32_t line = scrollLine + y;
    if (line >= kRingPositions) continue;
    for (int32_t x = 0; x < kScreenWidth; ++x) {
      const uint8_t shown = screen[y * kScreenWidth + x];
      const uint8_t ground = backgroundRing[line * kPlayfieldWidth + cameraX + x];
      if (shown >= 224) continue;  // the title's own colours: an image
      if (shown == ground + 2) {
        ++shaded;
        EXPECT_LT(y, 120) << "a shadow under the menu item at " << x << ", " << y;
      } else {
        ++plain;
        EXPECT_EQ(shown, ground) << x << ", " << y;
      }
    }
  }
  EXPECT_GT(shaded, 1000);
  EXPECT_GT(plain, 20000);
}
