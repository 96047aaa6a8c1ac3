// Mode 12h as the setup screen drives it: every write through the window is checked against a
// pixel-by-pixel model of the graphics controller, so a byte-wise shortcut in the emulated
// VGA cannot hide behind a test written the same way.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/ports.h"
#include "pc/vga.h"

namespace {

using Pixels = std::array<uint8_t, 8>;  // colour indexes of one byte's pixels, left first

struct Registers12 {
  uint8_t setReset = 0;
  uint8_t enableSetReset = 0;
  uint8_t function = 0;  // 0 replace, 1 AND, 2 OR, 3 XOR
  uint8_t writeMode = 0;
  uint8_t bitMask = 0xFF;
  uint8_t mapMask = 0x0F;
};

// What one CPU write does to each pixel, plane bit by plane bit.
Pixels modelWrite(const Pixels& screen, const Pixels& latches, const Registers12& r, uint8_t data) {
  Pixels out = screen;
  for (int i = 0; i < 8; ++i) {
    const int bit = 7 - i;
    for (int p = 0; p < 4; ++p) {
      if (!((r.mapMask >> p) & 1)) continue;
      const int latch = (latches[static_cast<size_t>(i)] >> p) & 1;
      int value;
      if (r.writeMode == 2) {
        value = (data >> p) & 1;
      } else {
        value = (r.enableSetReset >> p) & 1 ? (r.setReset >> p) & 1 : (data >> bit) & 1;
      }
      if (r.function == 1) value &= latch;
      if (r.function == 2) value |= latch;
      if (r.function == 3) value ^= latch;
      if (!((r.bitMask >> bit) & 1)) value = latch;
      out[static_cast<size_t>(i)] = static_cast<uint8_t>((out[static_cast<size_t>(i)] & ~(1 << p)) | (value << p));
    }
  }
  return out;
}

Pixels solid(uint8_t colour) {
  Pixels p;
  p.fill(colour);
  return p;
}

void setPixels(uint32_t offset, const Pixels& pixels) {
  for (uint32_t p = 0; p < 4; ++p) {
    uint8_t byte = 0;
    for (int i = 0; i < 8; ++i)
      byte = static_cast<uint8_t>(byte | (((pixels[static_cast<size_t>(i)] >> p) & 1) << (7 - i)));
    pc::vram()[offset * 4 + p] = byte;
  }
}

Pixels pixelsAt(uint32_t offset) {
  Pixels out{};
  for (uint32_t p = 0; p < 4; ++p)
    for (int i = 0; i < 8; ++i)
      out[static_cast<size_t>(i)] =
          static_cast<uint8_t>(out[static_cast<size_t>(i)] | (((pc::vram()[offset * 4 + p] >> (7 - i)) & 1) << p));
  return out;
}

void graphicsRegister(uint8_t index, uint8_t value) { outpw(0x3CE, static_cast<uint16_t>(index | (value << 8))); }

void program(const Registers12& r) {
  graphicsRegister(0, r.setReset);
  graphicsRegister(1, r.enableSetReset);
  graphicsRegister(3, static_cast<uint8_t>(r.function << 3));
  graphicsRegister(5, r.writeMode);
  graphicsRegister(8, r.bitMask);
  outpw(0x3C4, static_cast<uint16_t>(0x02 | (r.mapMask << 8)));
}

class PlanarVga : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::resetForTest();
    Registers bios;
    bios.eax = 0x0012;
    callInterrupt(0x10, bios);
  }
};

// Two different bytes: the latched one the read loaded, and the one the write lands on.
const Pixels kLatched = {0, 1, 2, 3, 12, 13, 14, 15};
const Pixels kTarget = {15, 9, 7, 5, 4, 8, 6, 0};
constexpr uint32_t kLatchOffset = 100;
constexpr uint32_t kTargetOffset = 2000;

struct WriteCase {
  const char* name;
  Registers12 registers;
  uint8_t data;
};

// Loads the latches from one byte, writes another, and compares with the model.
void checkWrites(const WriteCase* cases, size_t count) {
  for (size_t c = 0; c < count; ++c) {
    const WriteCase& w = cases[c];
    setPixels(kLatchOffset, kLatched);
    setPixels(kTargetOffset, kTarget);
    vgaRead(kLatchOffset);
    program(w.registers);
    vgaWrite(kTargetOffset, w.data);
    EXPECT_EQ(pixelsAt(kTargetOffset), modelWrite(kTarget, kLatched, w.registers, w.data)) << w.name;
    EXPECT_EQ(pixelsAt(kLatchOffset), kLatched) << w.name;
  }
}

TEST_F(PlanarVga, WriteMode0MatchesThePixelModel) {
  const WriteCase cases[] = {
      {"set/reset on all planes, whole byte", {9, 0x0F, 0, 0, 0xFF, 0x0F}, 0x00},
      {"set/reset under a bit mask keeps latched pixels", {14, 0x0F, 0, 0, 0x3C, 0x0F}, 0xFF},
      {"bit mask 0 writes the latches back", {14, 0x0F, 0, 0, 0x00, 0x0F}, 0xA5},
      {"set/reset on two planes, data on the others", {0x05, 0x03, 0, 0, 0xFF, 0x0F}, 0xC3},
      {"plain data to every plane", {0, 0, 0, 0, 0xFF, 0x0F}, 0x5A},
      {"data under XOR inverts the latched pixels", {0, 0, 3, 0, 0xFF, 0x0F}, 0xFF},
      {"XOR under a bit mask", {0, 0, 3, 0, 0xF0, 0x0F}, 0xFF},
      {"AND", {0, 0, 1, 0, 0xFF, 0x0F}, 0x0F},
      {"OR with set/reset", {6, 0x0F, 2, 0, 0xFF, 0x0F}, 0x00},
      {"single-plane map mask", {0, 0, 0, 0, 0xFF, 0x04}, 0x81},
      {"map mask 0 writes nothing", {15, 0x0F, 0, 0, 0xFF, 0x00}, 0xFF},
  };
  checkWrites(cases, std::size(cases));
}

TEST_F(PlanarVga, WriteMode2MatchesThePixelModel) {
  const WriteCase cases[] = {
      {"colour to every pixel", {0, 0, 0, 2, 0xFF, 0x0F}, 11},
      {"one pixel", {0, 0, 0, 2, 0x10, 0x0F}, 4},
      {"set/reset plays no part", {15, 0x0F, 0, 2, 0xFF, 0x0F}, 1},
      {"under XOR", {0, 0, 3, 2, 0x81, 0x0F}, 15},
      {"two planes only", {0, 0, 0, 2, 0xFF, 0x0A}, 15},
  };
  checkWrites(cases, std::size(cases));
}

// The opaque glyph's trick: one read loads the background, and every later write takes its
// unmasked pixels from it, whatever the byte written held and however many writes came since.
TEST_F(PlanarVga, LatchesAreLoadedByReadsOnly) {
  setPixels(kLatchOffset, solid(1));
  setPixels(kTargetOffset, kTarget);
  setPixels(kTargetOffset + 80, kTarget);
  vgaRead(kLatchOffset);
  program({14, 0x0F, 0, 0, 0x81, 0x0F});
  vgaWrite(kTargetOffset, 0);
  vgaWrite(kTargetOffset + 80, 0);
  const Pixels expected = {14, 1, 1, 1, 1, 1, 1, 14};
  EXPECT_EQ(pixelsAt(kTargetOffset), expected);
  EXPECT_EQ(pixelsAt(kTargetOffset + 80), expected);
  // A refused read outside the planes loads nothing either.
  EXPECT_EQ(vgaRead(0x10000), 0xFF);
  vgaWrite(kTargetOffset, 0);
  EXPECT_EQ(pixelsAt(kTargetOffset), expected);
}

TEST_F(PlanarVga, ReadMapSelectPicksThePlane) {
  setPixels(kTargetOffset, {1, 2, 4, 8, 3, 5, 15, 0});
  const uint8_t expected[4] = {0x8E, 0x4A, 0x26, 0x12};
  for (uint8_t plane = 0; plane < 4; ++plane) {
    graphicsRegister(4, plane);
    EXPECT_EQ(vgaRead(kTargetOffset), expected[plane]) << int{plane};
  }
  graphicsRegister(4, 1);
  EXPECT_EQ(vgaRead16(kTargetOffset), 0x004A);  // the high byte is the next, empty byte
}

TEST_F(PlanarVga, SixteenBitWritesAreTwoByteWritesLowFirst) {
  program({0, 0, 0, 0, 0xFF, 0x01});
  vgaWrite16(kTargetOffset, 0xBEEF);
  EXPECT_EQ(pc::vram()[kTargetOffset * 4], 0xEF);
  EXPECT_EQ(pc::vram()[(kTargetOffset + 1) * 4], 0xBE);
  EXPECT_EQ(pc::vram()[kTargetOffset * 4 + 1], 0x00);
  // With set/reset on every plane the data plays no part: paintScreen's fill.
  program({6, 0x0F, 0, 0, 0xFF, 0x0F});
  vgaWrite16(kTargetOffset, 0x1234);
  EXPECT_EQ(pixelsAt(kTargetOffset), solid(6));
  EXPECT_EQ(pixelsAt(kTargetOffset + 1), solid(6));
}

TEST_F(PlanarVga, AccessesOutsideThePlanesAreRefused) {
  const std::vector<uint8_t> before(pc::vram(), pc::vram() + pc::kVramSize);
  program({15, 0x0F, 0, 0, 0xFF, 0x0F});
  for (uint32_t offset : {0x10000u, 0x1FFFFu, 0xFFFFFFFFu}) {
    vgaWrite(offset, 0xFF);
    vgaWrite16(offset, 0xFFFF);
    EXPECT_EQ(vgaRead(offset), 0xFF);
  }
  EXPECT_EQ(std::vector<uint8_t>(pc::vram(), pc::vram() + pc::kVramSize), before);
  vgaWrite16(0xFFFF, 0xFFFF);  // the low byte is the last one inside
  EXPECT_EQ(pixelsAt(0xFFFF), solid(15));
}

TEST_F(PlanarVga, ModeSetClearsThePlanesAndShowsThemAt640By480) {
  program({9, 0x0F, 0, 0, 0xFF, 0x0F});
  for (uint32_t o = 0; o < pc::kPlaneSize; ++o) vgaWrite(o, 0);
  Registers bios;
  bios.eax = 0x0012;
  callInterrupt(0x10, bios);
  for (uint32_t i = 0; i < pc::kVramSize; ++i) ASSERT_EQ(pc::vram()[i], 0) << i;

  // Each of the 16 colours in a byte of its own on row 0; the display shows the power-on
  // 16-colour palette (brown is EGA colour 14h, not 06h).
  for (uint8_t colour = 0; colour < 16; ++colour) setPixels(colour, solid(colour));
  const pc::Picture p = pc::renderPicture();
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 480);
  EXPECT_DOUBLE_EQ(p.pixelAspect, 1.0);
  const uint32_t standard[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int colour = 0; colour < 16; ++colour)
    EXPECT_EQ(p.rgb[static_cast<size_t>(colour * 8 + 3)], standard[colour]) << colour;
  const pc::IndexImage image = pc::renderIndexImage();
  EXPECT_EQ(image.pixels[8 * 6], 6);
  EXPECT_EQ(image.pixels[640], 0);  // row 1 starts 80 bytes on

  bios.eax = 0x0003;
  callInterrupt(0x10, bios);
  EXPECT_TRUE(pc::renderPicture().rgb.empty());
}

}  // namespace
