// The sprite compiler: catalogues it refuses, and the frames it builds, replayed and compared
// with their images.
#include "tools/sprites/sprite_compiler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "formats/frame.h"
#include "frames/fixture.h"
#include "tests/shell_word.h"
#include "tests/test_root.h"
#include "tools/files/indexed_png.h"

namespace {

namespace fs = std::filesystem;

// Returns the whole file as one string. The two-runs test compares these strings byte for byte,
// and it also requires a minimum size, so two unreadable files cannot pass just by both reading as
// empty.
std::string readText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Half-size cells (row, column) that the span list covers, from the shadow's origin.
std::set<std::pair<int, int>> spanCells(const ShadowSpanList& list) {
  // Walks the spans in order and collects every cell they cover. Each destination offset counts in
  // kSpriteLineBytes-wide rows and each source offset in 320-wide rows, both taken from the
  // shadow's origin.
  std::set<std::pair<int, int>> cells;
  // A span's skips are added before its bytes and its length after them, so each skip is counted
  // from the end of the previous span, not from the origin.
  int64_t dest = 0, source = 0;
  for (int32_t i = 0; i < list.count; ++i) {
    const ShadowSpan& s = list.spans[i];
    dest += s.destSkip;
    source += s.sourceSkip;
    // Both pointers must land on the same row and column of their own buffers.
    EXPECT_EQ(dest / kSpriteLineBytes, source / 320);
    EXPECT_EQ(dest % kSpriteLineBytes, source % 320);
    // The cells of a span are counted from its starting row and column, one per byte, all in that
    // row.
    for (int32_t k = 0; k < s.length; ++k)
      cells.insert({static_cast<int>(dest / kSpriteLineBytes), static_cast<int>(dest % kSpriteLineBytes) + k});
    // Moving both offsets past the span keeps them in step; the EXPECTs above then catch any skip
    // pair that puts them on different rows or columns.
    dest += s.length;
    source += s.length;
  }
  return cells;
}

// Pixel index 0 is the transparent one. The replay must write exactly the image's nonzero pixels
// at the chosen spot, and every other byte must keep the 0xEE fill.
TEST(CompiledFrames, EveryStoreListReplaysToItsImageAndTouchesNothingElse) {
  const FrameSet& set = frames::fixture::frameSet;
  ASSERT_EQ(set.frameCount, 6);
  for (int32_t f = 0; f < set.frameCount; ++f) {
    const Frame& frame = *set.frames[f].frame;
    IndexedImage image;
    std::string why;
    ASSERT_TRUE(readIndexedPng(std::string(SPRITE_FIXTURES) + "/" + set.frames[f].name + ".png", image, why)) << why;
    ASSERT_EQ(frame.width, image.width);
    ASSERT_EQ(frame.height, image.height);

    constexpr int kLines = 40, kLine = 7, kColumn = 300;
    std::vector<uint8_t> buffer(kLines * kSpriteLineBytes, 0xEE);
    replaySprite(*frame.sprite, {buffer.data(), kLines}, kLine * kSpriteLineBytes + kColumn + kSpriteBias);
    std::vector<uint8_t> expected(buffer.size(), 0xEE);
    // Only nonzero pixels are copied into the expected buffer, so a zero pixel stays 0xEE, just
    // like any untouched byte.
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (const uint8_t p = image.pixels[static_cast<size_t>(y * image.width + x)])
          expected[static_cast<size_t>((kLine + y) * kSpriteLineBytes + kColumn + x)] = p;
    EXPECT_EQ(buffer, expected) << set.frames[f].name;
  }
}

// The shadow is the silhouette at half size: the pixel at (x, y) maps to cell (y/2, x/2). For
// example, pixel x 5, y 3 lands in cell row 1, column 2, and a 2 x 2 block of pixels gives one
// cell.
TEST(CompiledFrames, ShadowSpansCoverTheHalfSizeSilhouetteInsideTheHalfBox) {
  const FrameSet& set = frames::fixture::frameSet;
  for (int32_t f = 0; f < set.frameCount; ++f) {
    const Frame& frame = *set.frames[f].frame;
    const std::string name = set.frames[f].name;
    IndexedImage image;
    std::string why;
    ASSERT_TRUE(readIndexedPng(std::string(SPRITE_FIXTURES) + "/" + name + ".png", image, why)) << why;
    std::set<std::pair<int, int>> silhouette;
    // "dot" must have an empty silhouette, so its span list must cover nothing at all.
    if (name != "dot") {  // marked shadowless
      for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
          if (image.pixels[static_cast<size_t>(y * image.width + x)]) silhouette.insert({y / 2, x / 2});
    }
    const auto cells = spanCells(*frame.shadowSpans);
    EXPECT_EQ(cells, silhouette) << name;
    for (const auto& [row, column] : cells) {
      // The cell's position in half-size units is the halved drawing offset plus its column or
      // row. It must lie within the halved box, with both ends included. C++ division truncates
      // toward zero, so a drawing offset of -3 halves to -1.
      const int x = frame.drawOffsetX / 2 + column, y = frame.drawOffsetY / 2 + row;
      EXPECT_TRUE(x >= frame.box[0] / 2 && x <= frame.box[2] / 2 && y >= frame.box[1] / 2 && y <= frame.box[3] / 2)
          << name << " shadow cell " << row << ", " << column;
    }
  }
  // These two checks hold even though they fall outside the loop: "dot" has no spans, and "blank"
  // compiles to a sprite with no runs.
  EXPECT_EQ(frames::fixture::dot.shadowSpans->count, 0);
  EXPECT_EQ(frames::fixture::blank.sprite->runCount, 0);
}

TEST(CompiledFrames, GeometryAndAnimationStepsAreAsCatalogued) {
  using namespace frames::fixture;
  // The box is given as left, top, right, bottom, matching how box[0..3] is read in the shadow
  // test.
  const int32_t bannerBox[4] = {-49, -10, 50, 11};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(banner.box[k], bannerBox[k]);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(banner.hitLeft[k], -49);
    EXPECT_EQ(banner.hitBottom[k], 11);
    EXPECT_EQ(ship.hitLeft[k], -2) << "one rectangle repeated into rectangles 1 and 2";
    EXPECT_EQ(ship.hitBottom[k], 2);
  }
  // The rows give left, top, right and bottom, and each row lists one value per hit rectangle, 0
  // to 2.
  const int32_t blankHit[4][3] = {{-1, 0, -1}, {-3, 0, -1}, {3, 1, 0}, {1, 1, 0}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(blank.hitLeft[k], blankHit[0][k]);
    EXPECT_EQ(blank.hitTop[k], blankHit[1][k]);
    EXPECT_EQ(blank.hitRight[k], blankHit[2][k]);
    EXPECT_EQ(blank.hitBottom[k], blankHit[3][k]);
  }
  EXPECT_EQ(ship.drawOffsetX, -3);
  EXPECT_EQ(ship.drawOffsetY, -2);

  // Each expected step gives dx, dy, the frame shown, the ticks and the next step. A step shown
  // for 3 frames would store ticks 2.
  const struct {
    int32_t dx, dy;
    const Frame* frame;
    int32_t ticks, next;
  } steps[] = {{0, -2, &ship, 2, 1}, {1, 0, &wide, 0, 2}, {0, 0, &banner, 1, 2}};
  ASSERT_EQ(frameSet.animationCount, 1);
  ASSERT_EQ(frameSet.animations[0].stepCount, 3);
  // The set's animation must point at the same shipRoll array that the generated header exports,
  // not at a copy.
  EXPECT_EQ(frameSet.animations[0].steps, shipRoll);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(shipRoll[i].dx, steps[i].dx);
    EXPECT_EQ(shipRoll[i].dy, steps[i].dy);
    EXPECT_EQ(shipRoll[i].frame, steps[i].frame);
    EXPECT_EQ(shipRoll[i].ticks, steps[i].ticks) << "ticks = frames shown - 1";
    EXPECT_EQ(shipRoll[i].next, steps[i].next);
  }
}

// The compiler runs twice into separate folders. Its generated header and source must match
// exactly, so that nothing varies from one run to the next.
TEST(CompiledFrames, TwoRunsGiveIdenticalSources) {
  const fs::path base = testRoot() / "spritec-twice";
  fs::remove_all(base);
  for (const char* run : {"a", "b"}) {
    fs::create_directories(base / run);
    const std::string command = shellWord(SPRITEC) + " fixture " + shellWord(SPRITE_FIXTURES "/fixture.catalogue") +
                                " " + shellWord(base / run);
    // shellWord quotes each path, so that a test root containing spaces still forms one argument.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  for (const char* file : {"fixture.h", "fixture.cpp"}) {
    const std::string first = readText(base / "a" / file);
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, readText(base / "b" / file)) << file;
  }
}

// Before each test, a fresh folder gets a 5 x 3 a.png in which every pixel is palette entry 3.
class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testRoot() / "catalogue";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    IndexedImage image;
    image.width = 5;
    image.height = 3;
    image.pixels.assign(15, 3);
    std::string why;
    ASSERT_TRUE(writeIndexedPng((folder_ / "a.png").string(), image, why)) << why;
  }

  // Compiles a catalogue whose first line is a good frame and whose later lines are `text`.
  bool compile(const std::string& text, std::string& why, const PalettePlan* plan = nullptr) const {
    const std::string path = (folder_ / "set.cat").string();
    std::ofstream(path) << "frame good a.png 5 3 box 0 0 5 3 hit box offset 0 0\n" << text;
    FrameSetSources sources;
    // The generated sources are thrown away; only the result and the message are checked.
    return compileFrameSet("set", path, plan, sources, why);
  }

  fs::path folder_;
};

TEST_F(CatalogueTest, BadCataloguesAreRefusedNamingFileAndLine) {
  // rgb.png is not a PNG at all. For it, the expected message only has to name the file.
  std::ofstream(folder_ / "rgb.png", std::ios::binary) << "not a png";
  const struct {
    int where;  // the line named
    const char* lines;
    const char* message;
  } cases[] = {
      {2, "frame f a.png 5 4 box 0 0 5 4 hit box offset 0 0", "a.png is 5 x 3, not 5 x 4"},
      {2, "frame f a.png 5 3 box 0 0 6 3 hit box offset 0 0", "box 0 0 6 3 is not 5 x 3"},
      {2, "frame f a.png 5 3 box 0 0 5 4 hit box offset 0 0", "box 0 0 5 4 is not 5 x 3"},
      {2, "frame f a.png 5 3 box 0 0 5 3 hit box offset 1 0", "drawing offset 1 0 is not the box's left and top"},
      {2, "frame f a.png 5 3 box 0 0 5 3 hit -100 0 1 1 offset 0 0", "-100"},
      {2, "frame f a.png 5 3 box -100 0 -95 3 hit box offset -100 0", "-100"},
      {2, "frame f a.png 5 3 box 0 0 5 3 hit 3 0 1 1 offset 0 0",
       "hit rectangle 0 (3 0 1 1) has its edges out of order"},
      {2, "frame f a.png 5 3 box 0 0 5 3 hit 0 0 1 1 0 0 1 1 0 2 1 1 offset 0 0", "hit rectangle 2"},
      {2, "frame f a.png 5 3 box 0 0 5 3 hit 0 0 1 1 0 0 1 1 offset 0 0", "one rectangle or three"},
      {2, "frame f a.png 5 3 box 0 0 5 3 hit box", "expected: frame"},
      {2, "frame f a.png 5 3 box centred hit box offset -2 -1 extra", "expected: frame"},
      {2, "frame f missing.png 5 3 box 0 0 5 3 hit box offset 0 0", "missing.png cannot be read"},
      {2, "frame f rgb.png 5 3 box 0 0 5 3 hit box offset 0 0", "rgb.png"},
      {2, "frame good a.png 5 3 box 0 0 5 3 hit box offset 0 0", "\"good\" is named twice"},
      {2, "frame 2f a.png 5 3 box 0 0 5 3 hit box offset 0 0", "not a C++ identifier"},
      {2, "step 0 0 good 1 0", "under an animation"},
      {3, "animation a\nstep 0 0 nothing 1 0", "there is no frame nothing"},
      {4, "animation a\nstep 0 0 good 1 0\nstep 0 0 good 1 2", "next step 2 is not a step of a"},
      {3, "animation a\nstep 0 0 good 1 -1", "next step -1"},
      {3, "animation a\nstep 0 0 good 0 0", "at least 1 frame"},
      {2, "animation a\nanimation b\nstep 0 0 good 1 0", "animation a has no steps"},
      {2, "sprite x", "expected a frame, animation, step or colours line"},
      {3, "colours low\ncolours low", "the colours are named once"},
      {2, "colours", "expected: colours <use>"},
      {2, "colours 9x", "not a C++ identifier"},
      {2, "colours low", "the palette plan, which was not given"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(compile(std::string(c.lines) + "\n", why)) << c.lines;
    // Each refusal must name the file and the line as "set.cat:N: " and must also contain the
    // case's own text.
    EXPECT_NE(why.find("set.cat:" + std::to_string(c.where) + ": "), std::string::npos) << c.lines << " -> " << why;
    EXPECT_NE(why.find(c.message), std::string::npos) << c.lines << " -> " << why;
  }
  std::string why;
  // A centred 5 x 3 box spans -2 to 3 and -1 to 2, so offset -2 -1 is its left and top. With
  // "shadowless" at the end the line is accepted, while the "extra" case above was refused.
  EXPECT_TRUE(compile("frame f a.png 5 3 box centred hit box offset -2 -1 shadowless\n", why)) << why;
}

// The images' colours against the palette plan's uses: a.png is all entry 3.
TEST_F(CatalogueTest, ColoursOutsideTheSetsUseAreRefusedByFrameAndPixel) {
  PalettePlan plan;
  std::string why;
  ASSERT_TRUE(
      parsePalettePlan("block low sprites\nramp a 1 3 : 0 0 0 / 9 9 9\n"
                       "block high sprites\nramp b 4 2 : 0 0 0 / 9 9 9\ncycle c 6 2 : 1 1 1\n"
                       "use low low\nuse high high\n",
                       "plan", plan, why))
      << why;
  EXPECT_TRUE(compile("colours low\n", why, &plan)) << why;
  EXPECT_FALSE(compile("colours high\n", why, &plan));
  EXPECT_NE(
      why.find("set.cat:1: frame good: the pixel at column 0, row 0 is palette entry 3, which high frames may not"),
      std::string::npos)
      << why;
  EXPECT_FALSE(compile("colours other\n", why, &plan));
  EXPECT_NE(why.find("set.cat:2: the plan names no use other"), std::string::npos) << why;

  IndexedImage image;
  image.width = 5;
  image.height = 3;
  // The pixels are in row-major order with a width of 5. Index 13 is column 3, row 2, which holds
  // entry 6, and index 14 is column 4, row 2, which holds entry 5. The message expected names the
  // entry-6 pixel.
  image.pixels = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 5};
  ASSERT_TRUE(writeIndexedPng((folder_ / "a.png").string(), image, why)) << why;
  EXPECT_FALSE(compile("colours high\n", why, &plan));
  EXPECT_NE(why.find("column 3, row 2 is palette entry 6"), std::string::npos)
      << "cycles are never sprite colours: " << why;
}

TEST(ShadowCheck, RefusesShadowsThatLeaveTheHalfBox) {
  FrameSpec f;
  f.name = "f";
  f.where = "set.cat:4";
  f.width = 7;
  f.height = 5;
  f.box = {-3, -2, 4, 3};  // half-box -1 -1 2 1, shadow origin -1 -1
  f.offsetX = -3;
  f.offsetY = -2;
  // In these cases the destination offsets step 400 per row and the source offsets 320. The shadow
  // origin is -1 -1 and the half-box runs from -1 to 2 across and -1 to 1 down, so spans may cover
  // relative columns 0 to 3 and rows 0 to 2. In the last case the second span starts at offset
  // 404, which is row 1, column 4, outside the box, but it passes because its length is 0.
  const struct {
    std::vector<ShadowSpan> spans;
    bool inside;
  } cases[] = {
      {{{0, 0, 4}}, true},
      {{{0, 0, 5}}, false},                                 // column 3
      {{{2 * 400, 2 * 320, 4}}, true},                      // the half-box's last row
      {{{3 * 400, 3 * 320, 1}}, false},                     // one row further
      {{{0, 0, 1}, {400 - 1 + 3, 320 - 1 + 3, 2}}, false},  // next row, columns 3 and 4
      {{{0, 0, 4}, {396 + 4, 316 + 4, 0}}, true},           // a length-0 span stores nothing
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_EQ(checkShadowInsideHalfBox(f, c.spans, why), c.inside) << why;
    // A refusal must name both the frame's place in the catalogue and the frame's name.
    if (!c.inside) {
      EXPECT_NE(why.find("set.cat:4: frame f"), std::string::npos) << why;
    }
  }

  // What the compiler makes always passes, whatever the box's parity and sign.
  for (int left = -6; left <= 2; ++left) {
    for (int top = -5; top <= 1; ++top) {
      for (int width = 1; width <= 6; ++width) {
        IndexedImage image;
        image.width = width;
        image.height = 3;
        image.pixels.assign(static_cast<size_t>(width) * 3, 1);
        FrameSpec g = f;
        g.width = width;
        g.height = 3;
        g.box = {left, top, left + width, top + 3};
        g.offsetX = left;
        g.offsetY = top;
        std::string why;
        EXPECT_TRUE(checkShadowInsideHalfBox(g, compileShadow(image), why)) << why;
      }
    }
  }
}

}  // namespace
