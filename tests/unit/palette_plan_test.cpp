// The palette plan: lines it refuses, the rules it holds every palette to, and the palettes and
// colour sets it makes.
#include "tools/art/kit/palette_plan.h"

#include <gtest/gtest.h>

namespace {

// Parses under the name "p", so every message begins "p:<line>:". A refused parse is recorded as a
// test failure with its reason, but the plan is still returned, so the caller goes on and fails on
// its own checks.
PalettePlan parsed(const std::string& text) {
  PalettePlan plan;
  std::string why;
  EXPECT_TRUE(parsePalettePlan(text, "p", plan, why)) << why;
  return plan;
}

// Each case is matched by substring only, so "p:2: expected" fits any message that begins that
// way. Some traces: "ramp a 255 2" names entries 255 and 256, and the second is out of range.
// "ramp a 2 3 step -2" walks 2, 0, -2. A repeated "block s" or "ramp a" is refused on the line
// that repeats it.
TEST(PalettePlan, BadLinesAreRefusedNamingTheLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"ramp a 1 2 : 1 1 1", "p:1: a ramp, cycle or shade belongs under a block line"},
      {"block s sprites\nramp a 1 2 1 1 1", "p:2: expected: <ramp|cycle|shade>"},
      {"block s sprites\nramp a 1 2 : 1 1", "p:2: expected"},
      {"block s sprites\nramp a 1 2 : 1 1 64", "p:2: colour components are 6-bit"},
      {"block s sprites\nramp a 255 2 : 1 1 1", "p:2: entry 256 is outside 0-255"},
      {"block s sprites\nramp a 2 3 step -2 : 1 1 1", "p:2: entry -2 is outside 0-255"},
      {"block s sprites\nramp a 1 1 : 1 1 1 / 2 2 2", "at least as many entries as key colours"},
      {"block s sprites\nramp a 1 2 step 0 : 1 1 1", "step is a number other than 0"},
      {"block s sprites\ncycle a 1 2 step 2 : 1 1 1", "a cycle is a run of neighbouring entries"},
      {"block s sprites\nramp a 1 2 : 1 1 1\nramp a 3 2 : 1 1 1", "p:3: a is named twice"},
      {"block s sprites\nblock s ground", "p:2: block s is named twice"},
      {"block s paint", "p:1: a block's role is sprites, ground or title"},
      {"block s sprites\npalette x.pal t", "p:2: there is no block t above this line"},
      {"block s sprites\npalette x.pal", "p:2: a palette is made of at least one block"},
      {"block s sprites\nuse u", "p:2: a use names at least one block"},
      {"colour a 1 : 1 1 1", "p:1: expected a block, ramp, cycle, shade, palette or use line"},
  };
  // A fresh plan and reason for each case, so nothing from one refusal carries into the next.
  for (const auto& c : cases) {
    PalettePlan plan;
    std::string why;
    EXPECT_FALSE(parsePalettePlan(c.text, "p", plan, why)) << c.text;
    EXPECT_NE(why.find(c.message), std::string::npos) << c.text << " -> " << why;
  }
}

// Five entries from 10 spread the two keys: entry 10 holds the first key and entry 14 the last.
// Entry 12 is halfway, so (0,0,0) to (40,20,8) gives (20,10,4). A negative step counts down, so "3
// 3 step -1" covers 3, 2, 1.
TEST(PalettePlan, RampsSpreadTheirColoursEvenlyBetweenKeys) {
  const PalettePlan plan = parsed("block s sprites\nramp a 10 5 : 0 0 0 / 40 20 8\nramp b 3 3 step -1 : 1 2 3\n");
  const PlanRange& a = *plan.range("a");
  // Asserted so the colour checks below never index past a short range.
  ASSERT_EQ(a.indices, (std::vector<int>{10, 11, 12, 13, 14}));
  EXPECT_EQ(a.colours[2].r, 20);
  EXPECT_EQ(a.colours[2].g, 10);
  EXPECT_EQ(a.colours[2].b, 4);
  EXPECT_EQ(a.colours[4].r, 40);
  EXPECT_EQ(plan.range("b")->indices, (std::vector<int>{3, 2, 1}));
}

// Every text here must parse; only checkPalettePlan may refuse it. "ramp a 220 5" reaches 224, one
// past the sprite limit, and "ramp c 254 2" reaches 255. (63,0,0) and (0,31,0) both weigh 18 in
// grey. "ramp c 12 3 step -2" covers 12, 10, 8, and the shade sits at 14. With a first key of
// (3,3,3) the shade (2,2,2) is darker and the plan passes. With (2,2,2) it is not darker and the
// plan fails. Without "shadows" on the palette line the same entries pass.
TEST(PalettePlan, EveryRuleOfThePlanIsHeld) {
  const struct {
    const char* text;
    const char* message;  // empty: the plan keeps every rule
  } cases[] = {
      {"block s sprites\nramp a 0 1 : 0 0 0\nramp b 1 3 : 1 1 1 / 9 9 9\n"
       "block g ground\nramp c 30 2 : 2 2 2 / 61 61 61\ncycle w 40 2 : 5 5 5\npalette x.pal s g\n",
       ""},
      // Overlapping blocks in one palette.
      {"block s sprites\nramp a 1 3 : 1 1 1 / 9 9 9\nblock g ground\nramp c 3 2 : 2 2 2 / 9 9 9\npalette x.pal s g\n",
       "in x.pal, entry 3 is both a (p:2) and c (p:4)"},
      // The title greys 0-223: sprites may not lie above it.
      {"block s sprites\nramp a 220 5 : 1 1 1 / 9 9 9\n", "sprite entry 224 lies above 223"},
      // ...and keeps 224-255 for the title's own colours, shown as stored.
      {"block t title\nramp a 222 3 : 1 1 1 / 9 9 9\n", "title entry 222 lies below 224"},
      {"block s sprites\nramp a 0 1 : 1 0 0\n", "entry 0 is black"},
      // Ramps stay ramps in grey.
      {"block s sprites\nramp a 1 2 : 9 9 9 / 9 9 9\n", "entries 1 and 2 do not grow lighter in grey (9, 9)"},
      {"block s sprites\nramp a 1 2 : 63 0 0 / 0 31 0\n", "do not grow lighter in grey (18, 18)"},
      // Bomb flashes add and take 2 from every ground component.
      {"block g ground\nramp c 30 2 : 1 2 2 / 9 9 9\n", "ground entry 30 has a component outside 2-61"},
      {"block g ground\nramp c 30 2 : 2 2 2 / 9 62 9\n", "ground entry 31 has a component outside 2-61"},
      {"block g ground\ncycle w 30 2 : 2 2 2 / 9 62 9\n", "ground entry 31 has a component outside 2-61"},
      {"block g ground\nramp c 254 2 : 2 2 2 / 9 9 9\n", "entries 0 and 255 are never ground"},
      // Shadows show the entry two further on: a darker ground colour of the same palette.
      {"block g ground\nramp c 12 3 step -2 : 2 2 2 / 9 9 9\nshade d 14 1 : 2 2 2\npalette x.pal g shadows\n",
       "in x.pal, which shows shadows, the entry after ground entry 12 plus 2 is not a darker ground colour"},
      {"block g ground\nramp c 12 3 step -2 : 2 2 2 / 9 9 9\nshade d 14 1 : 1 1 1\npalette x.pal g shadows\n",
       "component outside 2-61"},
      {"block g ground\nramp c 12 3 step -2 : 3 3 3 / 9 9 9\nshade d 14 1 : 2 2 2\npalette x.pal g shadows\n", ""},
      {"block g ground\nramp c 10 2 step -2 : 3 3 3 / 9 9 9\npalette x.pal g shadows\n",
       "after ground entry 10 plus 2 is not a darker ground colour"},
      {"block g ground\nramp c 12 3 step -2 : 3 3 3 / 9 9 9\nshade d 14 1 : 2 2 2\npalette x.pal g\n", ""},
      // Title ground at 222 would throw its shadow into the title's own colours at 224.
      {"block g ground\nramp c 222 1 : 9 9 9\nblock t title\nramp h 224 1 : 2 2 2\npalette t.pal g t shadows\n",
       "after ground entry 222 plus 2"},
      {"block g ground\nramp c 253 1 : 9 9 9\npalette x.pal g shadows\n", "after ground entry 253 plus 2"},
  };
  // A text that fails to parse fails inside parsed() with its reason and is still checked.
  for (const auto& c : cases) {
    const PalettePlan plan = parsed(c.text);
    std::string why;
    const bool kept = checkPalettePlan(plan, why);
    if (*c.message == 0) {
      EXPECT_TRUE(kept) << c.text << " -> " << why;
    } else {
      EXPECT_FALSE(kept) << c.text;
      EXPECT_NE(why.find(c.message), std::string::npos) << c.text << " -> " << why;
    }
  }
}

// x.pal and y.pal share sprite block s but take grounds g and h, which both start at entry 40. In
// x, entry 41 is g's last key, red 9. In y it is the middle of e's three entries: halfway from 3
// to 20 is 11.5, which comes out as 12.
TEST(PalettePlan, PalettesShareTheirCommonBlockAndUsesKeepToTheirRamps) {
  const PalettePlan plan = parsed(
      "block s sprites\nramp a 1 3 : 1 1 1 / 30 30 30\n"
      "block g ground\nramp c 40 2 : 2 2 2 / 9 9 9\ncycle w 50 4 : 5 5 5\nshade d 60 1 : 3 3 3\n"
      "block h ground\nramp e 40 3 : 3 4 5 / 20 21 22\n"
      "palette x.pal s g\npalette y.pal s h\nuse shared s\nuse x s g\n");
  std::array<Rgb6, 256> x, y;
  std::string why;
  ASSERT_TRUE(buildPalette(plan, "x.pal", x, why)) << why;
  ASSERT_TRUE(buildPalette(plan, "y.pal", y, why)) << why;
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(x[static_cast<size_t>(i)].r, y[static_cast<size_t>(i)].r);
    EXPECT_EQ(x[static_cast<size_t>(i)].b, y[static_cast<size_t>(i)].b);
  }
  EXPECT_EQ(x[41].r, 9);
  EXPECT_EQ(y[41].r, 12) << "each palette has its own ground";
  EXPECT_EQ(x[100].r + x[100].g + x[100].b, 0) << "entries no block names are black";
  // No palette line names z.pal, so it cannot be built.
  EXPECT_FALSE(buildPalette(plan, "z.pal", x, why));

  std::array<bool, 256> allowed;
  // allowedIndices goes by a use name, "x", not by the palette file. "use x s g" allows s's ramp
  // at 1-3 and g's ramp at 40-41. It does not allow g's cycle at 50-53 or its shade at 60.
  ASSERT_TRUE(allowedIndices(plan, "x", allowed, why)) << why;
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(allowed[static_cast<size_t>(i)], (i >= 1 && i <= 3) || i == 40 || i == 41)
        << i << ": sprites draw with ramps only, never a cycle or a shade";
  // groundIndices goes by palette file and overwrites the same array. x.pal's ground g gives its
  // ramp at 40-41 and its cycle at 50-53, but not its shade at 60 nor any sprite entry.
  ASSERT_TRUE(groundIndices(plan, "x.pal", allowed, why)) << why;
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(allowed[static_cast<size_t>(i)], i == 40 || i == 41 || (i >= 50 && i <= 53))
        << i << ": tiles use the ground's ramps and cycles, never a shade";
  EXPECT_FALSE(allowedIndices(plan, "nobody", allowed, why));
}

}  // namespace
