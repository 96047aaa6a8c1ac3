// The setup screen's kit on the emulated VGA: each operation checked pixel by pixel on a
// screen of random colours, so that a wrong mask or a stale latch shows as a changed pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "fonts/setup.h"
#include "pc/bios.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/ports.h"
#include "setup/ui_kit.h"
#include "tests/unit/fake_keyboard.h"
#include "tests/unit/planar_screen.h"

namespace {

// Each test starts from a freshly reset machine in graphics mode, with every window slot free and
// the text cursor at its defaults. Without this, one test's open windows or cursor would leak into
// the next; WindowSlots, for example, needs all four slots free for its opens to return 0.
class SetupKit : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::resetForTest();
    setGraphicsMode();
    for (WindowSlot& slot : windowSlots) {
      slot.busy = 0;
      slot.saved.reset();
    }
    textCursor = TextCursor{};
  }
};

// Writes the index to port 0x3CE and then reads the selected register from 0x3CF, the VGA graphics
// controller's index and data pair, so the index write must come first.
uint8_t graphicsRegister(uint8_t index) {
  outp(0x3CE, index);
  return inp(0x3CF);
}

// Sequencer register 2 is the Map Mask; its low four bits say which planes a write reaches.
uint8_t mapMask() {
  outp(0x3C4, 2);
  return inp(0x3C5);
}

// Every pixel of the screen is `before` except where `changed` says otherwise.
void expectScreen(const std::vector<uint8_t>& before, const std::function<int(int x, int y, int old)>& expected) {
  // Compares all 640 x 480 pixels, one byte each, in row-major order. Every mismatch is counted,
  // but only the first five are reported, so one bad operation cannot flood the output.
  const std::vector<uint8_t> now = planar::pixels();
  int wrong = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const size_t i = static_cast<size_t>(y * 640 + x);
      const int want = expected(x, y, before[i]);
      if (now[i] != want && ++wrong <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << int{now[i]} << ", not " << want;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The operations run one after another on the same screen. After each one the standard VGA
// registers must be back at their defaults: Enable Set/Reset 0, Bit Mask 0xFF, write mode 0,
// function select "replace" and all four planes enabled. Any operation that assumes those defaults
// then draws correctly whatever ran before it.
TEST_F(SetupKit, EveryOperationLeavesTheGraphicsControllerNeutral) {
  static const char* const kLabels[] = {"Exit", "Save Settings & Exit"};
  // Only the first four bytes are given; the other 28 are zero.
  static const uint8_t kGlyph16[32] = {0xFF, 0x00, 0x81, 0x18};
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"paintScreen", [] { paintScreen(9); }},
      {"fillSpan", [] { fillSpan(3, 10, 100, 4); }},
      {"drawLine", [] { drawLine(5, 5, 300, 100, 14); }},
      {"drawBevelBox", [] { drawBevelBox(10, 10, 200, 100, 7, kEdgeSunken, true); }},
      {"xorSpan", [] { xorSpan(3, 4, 77); }},
      {"xorBar", [] { xorBar(3, 4, 77, 40); }},
      {"putPixel", [] { putPixel(17, 3, 12); }},
      {"saveRow and restoreRow",
       [] {
         uint8_t row[40];
         saveRow(0, 0, 9, row);
         restoreRow(0, 1, 9, row);
       }},
      {"openWindow", [] { openWindow(10, 100, 30, 200, 0, 7, kEdgeRaised); }},
      {"closeWindow", [] { closeWindow(0); }},
      {"drawGlyph opaque", [] { drawGlyph(3, 30, setupFont['g'], 14, 1, true); }},
      {"drawGlyph transparent", [] { drawGlyph(3, 30, setupFont['g'], 14, 1, false); }},
      {"drawGlyph16", [] { drawGlyph16(3, 30, kGlyph16, 14, 1, true); }},
      {"drawFontText", [] { drawFontText(1, 50, "Main Menu", 0, 7, true); }},
      {"printText", [] { printText("%x ", 0x220); }},
      {"printAtCursor", [] { printAtCursor("a\tb"); }},
      {"drawMenuItem", [] { drawMenuItem(171, 250, 40, 468, kLabels, 8, 7, 1); }},
  };
  // The order matters: closeWindow(0) closes the window that openWindow just put in slot 0.
  for (const auto& [name, operation] : operations) {
    operation();
    EXPECT_EQ(graphicsRegister(1), 0) << name;
    EXPECT_EQ(graphicsRegister(8), 0xFF) << name;
    EXPECT_EQ(graphicsRegister(5) & 3, 0) << name;
    EXPECT_EQ(graphicsRegister(3) & 0x18, 0) << name;
    EXPECT_EQ(mapMask() & 0x0F, 0x0F) << name;
  }
}

// The whole 64000 bytes of every plane, past the 38400 shown, and nothing beyond them.
TEST_F(SetupKit, PaintScreenFillsEveryPlane) {
  // VRAM interleaves the planes, so byte offset o of plane p is at o * 4 + p. Colour 10 is binary
  // 1010, so planes 1 and 3 are 0xFF and planes 0 and 2 are 0x00. Offset 38400 is 640 * 480 / 8,
  // the first byte not shown on screen.
  planar::randomise(5);
  const auto before = planar::planes();
  paintScreen(10);
  for (uint32_t offset : {0u, 38399u, 38400u, 63999u})
    for (uint32_t plane = 0; plane < 4; ++plane)
      EXPECT_EQ(pc::vram()[offset * 4 + plane], (10 >> plane) & 1 ? 0xFF : 0x00) << offset << " plane " << plane;
  for (uint32_t i = 64000 * 4; i < pc::kVramSize; ++i) ASSERT_EQ(pc::vram()[i], before[i]) << i;
}

// The spans cover one pixel (13..13), whole bytes (0..7, 8..23), a span across a byte boundary
// (7..8), partial bytes at both ends (5..20) and the last byte of the row (632..639). A different
// random screen is used for each span.
TEST_F(SetupKit, FillSpanCoversExactlyItsPixels) {
  const struct {
    int x0, x1;
  } spans[] = {{3, 5}, {0, 7}, {13, 13}, {8, 23}, {5, 20}, {7, 8}, {1, 638}, {0, 639}, {632, 639}};
  for (const auto& s : spans) {
    SCOPED_TRACE(std::to_string(s.x0) + ".." + std::to_string(s.x1));
    planar::randomise(static_cast<unsigned>(s.x0 * 1000 + s.x1));
    const auto before = planar::pixels();
    fillSpan(s.x0, 21, s.x1, 10);
    expectScreen(before, [&](int x, int y, int old) { return y == 21 && x >= s.x0 && x <= s.x1 ? 10 : old; });
  }
}

// Columns are inclusive but rows end before y1, so {0, 479, 639, 480} inverts only the bottom row.
// XOR with 15 flips all four planes (9 becomes 6), and a second call must give back the exact
// plane bytes.
TEST_F(SetupKit, XorBarInvertsItsRectangleAndTwiceRestoresIt) {
  const struct {
    int x0, y0, x1, y1;
  } bars[] = {{448, 253, 455, 255}, {3, 0, 4, 1}, {5, 10, 630, 12}, {0, 479, 639, 480}};
  for (const auto& b : bars) {
    planar::randomise(static_cast<unsigned>(b.x0 + b.y0));
    const auto before = planar::pixels();
    const auto planesBefore = planar::planes();
    xorBar(b.x0, b.y0, b.x1, b.y1);
    expectScreen(before, [&](int x, int y, int old) {
      return x >= b.x0 && x <= b.x1 && y >= b.y0 && y < b.y1 ? old ^ 15 : old;
    });
    xorBar(b.x0, b.y0, b.x1, b.y1);
    EXPECT_EQ(planar::planes(), planesBefore);
  }
}

// A line has max(|dx|, |dy|) + 1 pixels. For example, 20,20 to 60,40 has dx = 40 and dy = 20, so
// it lights 41 pixels, exactly one in each of columns 20 to 60. The reversed line must light the
// same set. The background of colour 1 means that only the line's pixels count as 14.
TEST_F(SetupKit, LinesIncludeBothEndsWithOnePixelPerStep) {
  const struct {
    int x0, y0, x1, y1;
  } lines[] = {{10, 10, 10, 10}, {0, 5, 639, 5},   {7, 0, 7, 479},
               {20, 20, 60, 40}, {60, 40, 20, 20}, {100, 10, 90, 200}};
  for (const auto& l : lines) {
    SCOPED_TRACE(std::to_string(l.x0) + "," + std::to_string(l.y0) + " to " + std::to_string(l.x1) + "," +
                 std::to_string(l.y1));
    paintScreen(1);
    drawLine(l.x0, l.y0, l.x1, l.y1, 14);
    EXPECT_EQ(planar::pixel(l.x0, l.y0), 14);
    EXPECT_EQ(planar::pixel(l.x1, l.y1), 14);
    const bool alongX = std::abs(l.x1 - l.x0) >= std::abs(l.y1 - l.y0);
    const int length = std::max(std::abs(l.x1 - l.x0), std::abs(l.y1 - l.y0)) + 1;
    int lit = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) lit += planar::pixel(x, y) == 14;
    EXPECT_EQ(lit, length);
    // One pixel in each column (or row) along the longer axis.
    const int first = alongX ? std::min(l.x0, l.x1) : std::min(l.y0, l.y1);
    for (int along = first; along < first + length; ++along) {
      int inLine = 0;
      for (int across = 0; across < (alongX ? 480 : 640); ++across)
        inLine += (alongX ? planar::pixel(along, across) : planar::pixel(across, along)) == 14;
      EXPECT_EQ(inLine, 1) << along;
    }
  }
}

// The corners show the drawing order. Bottom-left (100,90) is light because the left edge
// overdraws the bottom, and top-right (200,50) is dark because the right edge overdraws the top. A
// sunken edge swaps light and dark. With kEdgeNone the fill covers rows 50 to 89 and leaves row 90
// as background.
TEST_F(SetupKit, BevelEdgesAreDrawnTopBottomLeftRight) {
  paintScreen(1);
  drawBevelBox(100, 50, 200, 90, 7, kEdgeRaised, true);
  EXPECT_EQ(planar::pixel(150, 50), 15);  // top, light
  EXPECT_EQ(planar::pixel(150, 90), 8);   // bottom, dark
  EXPECT_EQ(planar::pixel(100, 90), 15);  // the left edge is drawn after the bottom
  EXPECT_EQ(planar::pixel(200, 50), 8);   // the right edge after the top
  EXPECT_EQ(planar::pixel(150, 89), 7);
  EXPECT_EQ(planar::pixel(150, 91), 1);
  drawBevelBox(300, 50, 400, 90, 2, kEdgeSunken, false);
  EXPECT_EQ(planar::pixel(350, 50), 8);
  EXPECT_EQ(planar::pixel(300, 90), 8);
  EXPECT_EQ(planar::pixel(400, 90), 15);
  EXPECT_EQ(planar::pixel(350, 70), 1);  // not filled
  drawBevelBox(500, 50, 600, 90, 12, kEdgeNone, true);
  EXPECT_EQ(planar::pixel(500, 50), 12);
  EXPECT_EQ(planar::pixel(600, 89), 12);
  EXPECT_EQ(planar::pixel(550, 90), 1);  // the last row is not filled
}

// A point at 640 or 480 is the first one outside the screen. No plane byte may change for it,
// which also rules out a write that wraps onto another pixel.
TEST_F(SetupKit, PutPixelIgnoresPointsOffTheScreen) {
  const struct {
    int x, y;
    bool drawn;
  } points[] = {{0, 0, true}, {639, 479, true}, {301, 7, true}, {640, 0, false}, {0, 480, false}, {5000, 5000, false}};
  for (const auto& p : points) {
    planar::randomise(static_cast<unsigned>(p.x + p.y));
    const auto before = planar::pixels();
    const auto planesBefore = planar::planes();
    putPixel(p.x, p.y, 13);
    if (p.drawn) {
      expectScreen(before, [&](int x, int y, int old) { return x == p.x && y == p.y ? 13 : old; });
    } else {
      EXPECT_EQ(planar::planes(), planesBefore) << p.x << "," << p.y;
    }
  }
}

// Opaque text paints every pixel of its cells, transparent text only the glyphs' ink.
TEST_F(SetupKit, TextCellsOpaqueAndTransparent) {
  const char* const text = "Ag~";
  // Text is placed by 8-pixel column and pixel row. Each glyph row is one byte with its leftmost
  // pixel in bit 7, hence the shift by 7 - x % 8. Three characters from column 10 leave the cursor
  // at 13.
  for (bool opaque : {true, false}) {
    SCOPED_TRACE(opaque ? "opaque" : "transparent");
    planar::randomise(opaque ? 1 : 2);
    const auto before = planar::pixels();
    textCursor.column = 10;
    drawFontText(10, 33, text, 14, 1, opaque);
    EXPECT_EQ(textCursor.column, 13);
    expectScreen(before, [&](int x, int y, int old) {
      const int cell = x / 8 - 10;
      if (cell < 0 || cell > 2 || y < 33 || y >= 49) return old;
      const bool ink = (setupFont[static_cast<uint8_t>(text[cell])][y - 33] >> (7 - x % 8)) & 1;
      return ink ? 14 : opaque ? 1 : old;
    });
  }
}

// Column 20 is x 160. Each of the glyph's 16 rows takes two bytes, so pixel (x, y) is in byte (y -
// 100) * 2 + (x - 160) / 8. The glyph bytes follow i * 37 + 5 modulo 256, which gives an irregular
// pattern.
TEST_F(SetupKit, SixteenPixelGlyphs) {
  uint8_t glyph[32];
  for (int i = 0; i < 32; ++i) glyph[i] = static_cast<uint8_t>(i * 37 + 5);
  for (bool opaque : {true, false}) {
    planar::randomise(3);
    const auto before = planar::pixels();
    drawGlyph16(20, 100, glyph, 11, 4, opaque);
    expectScreen(before, [&](int x, int y, int old) {
      if (x < 160 || x >= 176 || y < 100 || y >= 116) return old;
      const bool ink = (glyph[(y - 100) * 2 + (x - 160) / 8] >> (7 - x % 8)) & 1;
      return ink ? 11 : opaque ? 4 : old;
    });
  }
  const uint8_t source[32] = {0x0F, 0xF0};
  const struct {
    bool orInto;
    uint8_t first, second, last;
  } merges[] = {{false, 0x0F, 0xF0, 0x00}, {true, 0x8F, 0xF1, 0x55}};
  for (const auto& m : merges) {
    uint8_t destination[32];
    std::memset(destination, 0, sizeof destination);
    destination[0] = 0x80;
    destination[1] = 0x01;
    destination[31] = 0x55;
    mergeGlyph(destination, source, m.orInto);
    EXPECT_EQ(destination[0], m.first);
    EXPECT_EQ(destination[1], m.second);
    EXPECT_EQ(destination[31], m.last);
  }
}

// The cursor rules of the designed text routines, quirks included: after a newline drawing
// goes on at column 1, and bytes from 0x80 take a column without moving the text cursor.
TEST_F(SetupKit, TextCursorRules) {
  // Each case starts at column 5. "ab" draws b at 6 and leaves the cursor at 7. After "\n", b
  // lands at column 1 sixteen rows down and the cursor ends at 2. Byte 0xC4 pushes b to column 7,
  // but the cursor still ends at 7, not 8.
  const struct {
    const char* text;
    int column, row;  // text cursor afterwards
    int inkColumn;    // where the last glyph landed
    int inkRow;
  } cases[] = {
      {"ab", 7, 100, 6, 100},
      {"a\nb", 1 + 1, 116, 1, 116},
      {"a\xC4"
       "b",
       7, 100, 7, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    paintScreen(0);
    textCursor = TextCursor{5, 100, 15, 0, true};
    drawFontText(5, 100, c.text, 15, 0, true);
    EXPECT_EQ(textCursor.column, c.column);
    EXPECT_EQ(textCursor.row, c.row);
    // 'b' has ink in its stem's column 0 on row 3.
    EXPECT_EQ(planar::pixel(c.inkColumn * 8, c.inkRow + 3), 15);
  }

  // printText formats into 255 characters at most, drawn from the text cursor.
  paintScreen(0);
  textCursor = TextCursor{0, 0, 15, 1, true};
  // The output is capped at 255 characters, so the cursor stops at column 255. "%x " gives "220 ",
  // four columns, taking the cursor from 42 to 46.
  printText("%300s", "x");
  EXPECT_EQ(textCursor.column, 255);
  textCursor = TextCursor{42, 160, 11, 1, true};
  printText("%x ", 0x220);
  EXPECT_EQ(textCursor.column, 46);

  // printAtCursor counts rows in lines of 16 pixels, tabs to multiples of 4, stops at 80.
  const struct {
    const char* text;
    int startColumn;
    int lastColumnDrawn;
  } lines[] = {{"ab\tc", 0, 4}, {"\t\tx", 1, 8}, {"abcdef", 76, 79}};
  for (const auto& l : lines) {
    SCOPED_TRACE(l.text);
    paintScreen(0);
    textCursor = TextCursor{l.startColumn, 3, 15, 1, true};
    printAtCursor(l.text);
    EXPECT_EQ(textCursor.column, 1);
    EXPECT_EQ(textCursor.row, 4);
    int lastOpaqueColumn = -1;
    for (int column = 0; column < 80; ++column)
      if (planar::pixel(column * 8 + 7, 48) == 1) lastOpaqueColumn = column;
    EXPECT_EQ(lastOpaqueColumn, l.lastColumnDrawn);
    EXPECT_EQ(planar::pixel(7, 64), 0);  // nothing wrapped round to the next row
  }
}

// Each open saves what it covers. Closing the four windows from slot 3 down to slot 0 must bring
// back the random screen byte for byte.
TEST_F(SetupKit, WindowSlots) {
  planar::randomise(7);
  const auto original = planar::planes();
  ASSERT_EQ(openWindow(10, 100, 60, 300, 0, 7, kEdgeRaised), 0);
  ASSERT_EQ(openWindow(20, 150, 70, 350, 1, 2, kEdgeSunken), 0);
  ASSERT_EQ(openWindow(30, 200, 79, 479, 2, 3, kEdgeNone), 0);
  ASSERT_EQ(openWindow(0, 0, 40, 250, 3, 4, kEdgeRaised), 0);

  // A busy slot refuses and draws nothing; so does a slot number outside the table.
  const auto withFour = planar::planes();
  // Slot 1 is busy, and 4 and -1 are outside the four-slot table. All three return -2, draw
  // nothing and leave slot 1's recorded bounds as they were.
  EXPECT_EQ(openWindow(0, 0, 79, 479, 1, 14, kEdgeRaised), -2);
  EXPECT_EQ(openWindow(0, 0, 79, 479, 4, 14, kEdgeRaised), -2);
  EXPECT_EQ(openWindow(0, 0, 79, 479, -1, 14, kEdgeRaised), -2);
  EXPECT_EQ(planar::planes(), withFour);
  EXPECT_EQ(windowSlots[1].left, 20);
  EXPECT_EQ(windowSlots[1].bottom, 350);

  for (int slot = 3; slot >= 0; --slot) EXPECT_EQ(closeWindow(slot), 0);
  EXPECT_EQ(planar::planes(), original);

  // Closing a free slot changes nothing.
  EXPECT_EQ(closeWindow(2), -2);
  EXPECT_EQ(closeWindow(9), -2);
  EXPECT_EQ(planar::planes(), original);
}

// readMenuKey returns the new index, wrapping at both ends. Enter returns 0x80 | index, so index 4
// gives 0x84, and Esc returns 0xFF. Keys with no menu meaning are skipped until one has a meaning.
// Before each call the flag byte gets NumLock (0x20) and CapsLock (0x40). Afterwards only NumLock
// is cleared, every installed key has been consumed, and keypad 8 and 2 still moved up and down.
TEST_F(SetupKit, MenuKeys) {
  using namespace fake_keyboard;
  const struct {
    const char* name;
    int index, count;
    std::deque<Key> keys;
    int expected;
  } cases[] = {
      {"up wraps from the first", 0, 6, {kUp}, 5},
      {"left goes back", 3, 6, {kLeft}, 2},
      {"down wraps from the last", 5, 6, {kDown}, 0},
      {"right goes on", 2, 4, {kRight}, 3},
      {"enter", 4, 6, {kEnter}, 0x84},
      {"esc", 2, 6, {kEsc}, 0xFF},
      {"other keys are ignored", 1, 3, {typed('x', 0x2D), typed('8', 0x09), typed(' ', 0x39), kDown}, 2},
      {"keypad 8 with NumLock on", 0, 2, {kKeypad8}, 1},
      {"keypad 2 with NumLock on", 1, 2, {kKeypad2}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    install(c.keys);
    pc::setBiosByte(pc::kBiosKeyboardFlags, 0x20 | 0x40);  // NumLock and CapsLock on
    EXPECT_EQ(readMenuKey(c.index, c.count), c.expected);
    EXPECT_EQ(pc::biosByte(pc::kBiosKeyboardFlags), 0x40);  // NumLock off, the rest kept
    EXPECT_TRUE(ringEmpty());
  }
}

TEST_F(SetupKit, MessageBox) {
  using namespace fake_keyboard;
  planar::randomise(11);
  const auto original = planar::planes();
  install({typed('a', 0x1E), kEsc, kEnter});
  int left = -1, right = -1, top = -1, bottom = -1;
  uint8_t boxColour = 0;
  // The box is measured while it waits for a key, before closing erases it.
  atFirstWait([&] {
    left = windowSlots[3].left, right = windowSlots[3].right;
    top = windowSlots[3].top, bottom = windowSlots[3].bottom;
    boxColour = planar::pixel(29 * 8 + 4, 170);
  });
  showMessageBox("Key alrady defined.");
  // The box sits in slot 3, spanning columns 29 to 52 and pixel rows 160 to 240, and is filled
  // with colour 4.
  EXPECT_EQ(left, 29);
  EXPECT_EQ(right, 52);
  EXPECT_EQ(top, 160);
  EXPECT_EQ(bottom, 240);
  EXPECT_EQ(boxColour, 4);
  // Closing the box restores the random screen exactly and frees slot 3.
  EXPECT_EQ(planar::planes(), original);
  EXPECT_EQ(windowSlots[3].busy, 0);

  // Keys typed behind the Enter go with the box.
  install({});
  // These keys go straight into the BIOS ring. The box must drain the two Downs left behind the
  // Enter that closes it.
  for (const Key& key : {kEnter, kDown, kDown}) typeAhead(key.word);
  showMessageBox("x");
  EXPECT_TRUE(ringEmpty());
}

}  // namespace
