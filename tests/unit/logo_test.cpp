// The rotating dot logo: the projection with its truncating products, the bead and layer by
// distance, the spinner's swing and turns, the model loader's limits, and the dots run by the
// object list behind their spinner.
#include "title/logo.h"

#include <gtest/gtest.h>

#include <vector>

#include "formats/little_endian.h"
#include "frames/logo.h"
#include "tests/unit/enemy_test_support.h"
#include "title/title.h"

namespace {

namespace fl = frames::logo;

LogoState at(int32_t angleA, int32_t angleB, int32_t zoom) {
  LogoState s;
  s.angleA = angleA;
  s.angleB = angleB;
  s.zoom = zoom;
  return s;
}

TEST(LogoProjection, PointsLandWhereTheTruncatingProductsPutThem) {
  struct Case {
    const char* name;
    LogoPoint point;
    LogoState state;
    LogoPosition expected;
  };
  const Case cases[] = {
      {"the origin at the start", {0, 0, 0}, LogoState{}, {160, 100}},
      {"the origin turned and near", {0, 0, 0}, at(118, 201, 100), {160, 100}},
      {"the origin turned and far", {0, 0, 0}, at(358, 357, 1000), {160, 100}},
      {"depth equal to the distance", {0, 256, 0}, at(0, 0, 256), {0, 0}},
      // x2 = −5500/127 = −43 toward zero (−44 floored), y2 = 25, d = −231: 160 + 47 = 207
      // (a floored product would give 208).
      {"angle B 30 turns a point left of the centre", {-50, 0, 0}, at(0, 30, 256), {207, 100}},
      // The projection mirrors x and keeps +z up: d is negative.
      {"positive x shows left", {50, 0, 0}, at(0, 0, 256), {110, 100}},
      {"positive z shows up", {0, 0, 50}, at(0, 0, 256), {160, 50}},
      {"angle A 90 brings depth up", {0, 40, 0}, at(90, 0, 256), {160, 60}},
      {"held to the left edge", {97, 0, 0}, at(0, 0, 100), {0, 100}},
      {"held to the right edge", {-97, 0, 0}, at(0, 0, 100), {320, 100}},
      {"held to the top", {0, 0, 97}, at(0, 0, 100), {160, 0}},
      {"held to the bottom", {0, 0, -97}, at(0, 0, 100), {160, 200}},
  };
  for (const Case& c : cases) EXPECT_EQ(projectLogoPoint(c.point, c.state), c.expected) << c.name;
}

TEST(LogoProjection, TheFartherTheSmallerTheBeadAndTheHigherItsLayer) {
  struct Case {
    int32_t zoom;
    const Frame* frame;
    int32_t firstSlot;
  };
  const Case cases[] = {{100, &fl::dot15, 100}, {300, &fl::dot15, 100}, {301, &fl::dot13, 101}, {450, &fl::dot13, 101},
                        {451, &fl::dot11, 104}, {600, &fl::dot11, 104}, {601, &fl::dot9, 105},  {750, &fl::dot9, 105},
                        {751, &fl::dot7, 106},  {900, &fl::dot7, 106},  {901, &fl::dot5, 107},  {1000, &fl::dot5, 107}};
  for (const Case& c : cases) {
    const LogoLayer layer = logoLayer(c.zoom);
    EXPECT_EQ(layer.frame, c.frame) << c.zoom;
    EXPECT_EQ(layer.firstSlot, c.firstSlot) << c.zoom;
  }
}

TEST(LogoSpinner, SwingsBetweenNearAndFarWhileTurning) {
  logo = LogoState{};
  LogoSpinner& spinner = logoSpinner();
  // Out from 256 to 1000 in 186 frames, then swings of 450 frames: in to 100 and out again.
  for (int32_t frame = 0; frame < 186; ++frame) spinner.update();
  EXPECT_EQ(logo.zoom, 1000);
  EXPECT_EQ(logo.zoomingOut, 0);
  for (int32_t frame = 0; frame < 225; ++frame) spinner.update();
  EXPECT_EQ(logo.zoom, 100);
  EXPECT_EQ(logo.zoomingOut, 1);
  for (int32_t frame = 0; frame < 225; ++frame) spinner.update();
  EXPECT_EQ(logo.zoom, 1000);

  // Angle A: 0, 2 … 358, 0; angle B: 30, 33 … 357, 0, 3.
  logo = LogoState{};
  std::vector<int32_t> a{logo.angleA}, b{logo.angleB};
  for (int32_t frame = 0; frame < 181; ++frame) {
    spinner.update();
    a.push_back(logo.angleA);
    b.push_back(logo.angleB);
  }
  EXPECT_EQ(a[179], 358);
  EXPECT_EQ(a[180], 0);
  EXPECT_EQ(a[181], 2);
  EXPECT_EQ(b[109], 357);
  EXPECT_EQ(b[110], 0);
  EXPECT_EQ(b[111], 3);
  logo = LogoState{};
}

std::vector<uint8_t> entry(int16_t count, std::initializer_list<int16_t> values) {
  std::vector<uint8_t> bytes(2 + values.size() * 2);
  writeLittle16(bytes.data(), static_cast<uint16_t>(count));
  size_t at = 2;
  for (int16_t v : values) {
    writeLittle16(bytes.data() + at, static_cast<uint16_t>(v));
    at += 2;
  }
  return bytes;
}

// The count must be backed by its points: a short entry is refused whole; every point of a
// whole one is kept, past the 90 make_logo writes too.
TEST(LogoModel, AShortEntryIsRefusedAndEveryPointKept) {
  std::vector<int16_t> many;
  for (int16_t i = 0; i < 100 * 3; ++i) many.push_back(i);
  std::vector<uint8_t> hundred(2 + many.size() * 2);
  writeLittle16(hundred.data(), 100);
  for (size_t i = 0; i < many.size(); ++i) writeLittle16(hundred.data() + 2 + 2 * i, static_cast<uint16_t>(many[i]));

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool read;
    size_t points;
    bool warned;
  };
  const Case cases[] = {
      {"empty", {}, false, 0, false},
      {"one byte", {1}, false, 0, false},
      {"no points", entry(0, {}), true, 0, false},
      {"two points", entry(2, {1, 2, 3, -4, -5, -6}), true, 2, false},
      {"a negative count", entry(-3, {1, 2, 3}), true, 0, true},
      {"a count past the entry", entry(5, {1, 2, 3, 4, 5, 6}), false, 0, false},
      {"a partial point", entry(2, {1, 2, 3, 4, 5}), false, 0, false},
      {"bytes past the points", entry(1, {1, 2, 3, 4}), true, 1, false},
      {"more than make_logo writes", hundred, true, 100, false},
  };
  for (const Case& c : cases) {
    std::vector<LogoPoint> points{{9, 9, 9}};
    std::string warning;
    EXPECT_EQ(decodeLogoPoints(c.bytes, points, warning), c.read) << c.name;
    EXPECT_EQ(points.size(), c.points) << c.name;
    EXPECT_EQ(!warning.empty(), c.warned) << c.name << ": " << warning;
  }
  std::vector<LogoPoint> points;
  std::string warning;
  ASSERT_TRUE(decodeLogoPoints(entry(2, {1, 2, 3, -4, -5, -6}), points, warning));
  EXPECT_EQ(points, (std::vector<LogoPoint>{{1, 2, 3}, {-4, -5, -6}}));
  EXPECT_EQ(encodeLogoPoints(points), entry(2, {1, 2, 3, -4, -5, -6}));
}

// The logo as the title runs it: the spinner listed first, every dot below the view until its
// first update, then where the projection puts it, in the layer of its bead.
class LogoDotsTest : public ObjectCoreTest {
 protected:
  StageBuild profile() const override { return kTitle; }
  void SetUp() override {
    ObjectCoreTest::SetUp();
    logo = LogoState{};
  }
  void TearDown() override {
    // The spinner is the title's for good: out of the list, never deleted.
    objectList.remove(&logoSpinner());
    logo = LogoState{};
    logoModel.clear();
    ObjectCoreTest::TearDown();
  }
};

TEST_F(LogoDotsTest, TheSpinnerRunsFirstAndEachDotTakesItsLayer) {
  logoModel = {{0, 0, 0}, {-50, 0, 0}};
  loadLogoDots();
  EXPECT_EQ(slotOf(&logoSpinner()), 2);
  EXPECT_EQ(logoSpinner().visible, 0);
  const std::vector<LogoDot*> dots = listed<LogoDot>();
  ASSERT_EQ(dots.size(), 2u);
  for (const LogoDot* dot : dots) {
    EXPECT_EQ(dot->x, 0);
    EXPECT_EQ(dot->y, 230);
    EXPECT_GE(slotOf(dot), 107);
    EXPECT_EQ(dot->castsShadow(), false);
  }
  objectList.runFrame();
  // The spinner moved first: the dots show the logo at distance 260, angle B 33.
  EXPECT_EQ(logo.zoom, 260);
  EXPECT_EQ(dots[0]->x, 160);
  EXPECT_EQ(dots[0]->y, 100);
  const LogoPosition turned = projectLogoPoint({-50, 0, 0}, logo);
  EXPECT_EQ(dots[1]->x, turned.x);
  EXPECT_EQ(dots[1]->y, turned.y);
  for (const LogoDot* dot : dots) {
    EXPECT_EQ(dot->frame, &fl::dot15);
    EXPECT_GE(slotOf(dot), 100);
    EXPECT_LT(slotOf(dot), 107);
  }
  // Far off, the dots are the smallest beads, under every larger one's layer.
  logo.zoom = 950;
  objectList.runFrame();
  for (const LogoDot* dot : dots) {
    EXPECT_EQ(dot->frame, &fl::dot5);
    EXPECT_GE(slotOf(dot), 107);
  }
}

// Every point becomes a dot while slots last: past 90 too.
TEST_F(LogoDotsTest, EveryPointBecomesADot) {
  for (int16_t i = 0; i < 120; ++i) logoModel.push_back({i, 0, 0});
  loadLogoDots();
  EXPECT_EQ(listed<LogoDot>().size(), 120u);
}

// A dot that finds no slot is not kept: it would never be run nor freed.
TEST_F(LogoDotsTest, DotsThatFindNoSlotAreNotKept) {
  std::vector<Probe*> fillers;
  for (int32_t slot = 108; slot < kObjectSlots; ++slot) {
    fillers.push_back(new Probe(-500, -500));
    objectList.slots[slot] = fillers.back();
  }
  logoModel = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
  loadLogoDots();
  EXPECT_EQ(listed<LogoDot>().size(), 1u);
}

}  // namespace
