// The emulated VGA as the game's video code sees it.
#include "pc/vga.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/video.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/ports.h"
#include "pc/vga_defaults.h"

namespace {

class VgaTest : public ::testing::Test {
 protected:
  void SetUp() override { pc::resetForTest(); }
  static void setMode(uint16_t mode) {
    Registers r;
    r.eax = mode;
    callVideoBios(r);
  }
  static void writeCrtc(uint8_t index, uint8_t value) {
    outp(0x3D4, index);
    outp(0x3D5, value);
  }
};

TEST_F(VgaTest, GameModeShows256By200From256ByteLines) {
  setMode(0x13);
  EXPECT_EQ(pc::renderPicture().width, 320);
  setMode256();
  setLineWidth(256);
  uint8_t* screen = linear(0xA0000);
  screen[0] = 1;
  screen[255] = 2;
  screen[256] = 3;              // first pixel of line 1
  screen[199 * 256 + 255] = 4;  // last pixel shown
  const pc::Picture p = pc::renderPicture();
  ASSERT_EQ(p.width, 256);
  ASSERT_EQ(p.height, 200);
  EXPECT_DOUBLE_EQ(p.pixelAspect, 1.2);
  const auto rgbOf = [](int index) {
    const uint8_t* e = pc::dac() + index * 3;
    return (uint32_t{pc::dacTo8(e[0])} << 16) | (uint32_t{pc::dacTo8(e[1])} << 8) | pc::dacTo8(e[2]);
  };
  EXPECT_EQ(p.rgb[0], rgbOf(1));
  EXPECT_EQ(p.rgb[255], rgbOf(2));
  EXPECT_EQ(p.rgb[256], rgbOf(3));
  EXPECT_EQ(p.rgb[199 * 256 + 255], rgbOf(4));
}

TEST_F(VgaTest, TimingRegistersIgnoreWritesUntilUnlocked) {
  setMode(0x13);
  outp(0x3D4, 0x01);
  outp(0x3D5, 0x3F);  // protect bit of register 11h still set
  EXPECT_EQ(pc::renderPicture().width, 320);
  EXPECT_EQ(pc::crtcRegister(0x01), 0x4F);
  outp(0x3D4, 0x11);
  outp(0x3D5, 0x0E);
  outp(0x3D4, 0x01);
  outp(0x3D5, 0x3F);
  EXPECT_EQ(pc::renderPicture().width, 256);
  outp(0x3D4, 0x01);
  EXPECT_EQ(inp(0x3D5), 0x3F);  // every register reads back
}

TEST_F(VgaTest, DacAutoIncrementsAndMasksTo6Bits) {
  outp(0x3C8, 254);
  for (int v : {1, 2, 3, 0x44, 0xFF, 6, 7, 8, 9}) outp(0x3C9, static_cast<uint8_t>(v));  // 254, 255, then wraps to 0
  const uint8_t* d = pc::dac();
  EXPECT_EQ(0, std::memcmp(d + 254 * 3, "\x01\x02\x03\x04\x3F\x06", 6));
  EXPECT_EQ(0, std::memcmp(d, "\x07\x08\x09", 3));
  outp(0x3C7, 255);
  EXPECT_EQ(inp(0x3C9), 4);
  EXPECT_EQ(inp(0x3C9), 0x3F);
  EXPECT_EQ(inp(0x3C9), 6);
  EXPECT_EQ(inp(0x3C9), 7);  // entry 0 follows 255
}

TEST_F(VgaTest, BiosReadsDacBlocks) {
  setMode(0x13);
  uint8_t expected[768];
  pc::defaultDac(pc::VideoMode::Chain13, expected);
  uint8_t block[30];
  Registers r;
  r.eax = 0x1017;
  r.ebx = 250;
  r.ecx = 10;
  r.buffer = block;
  callVideoBios(r);
  EXPECT_EQ(0, std::memcmp(block, expected + 250 * 3, 18));  // 250-255
  EXPECT_EQ(0, std::memcmp(block + 18, expected, 12));       // then 0-3
}

TEST_F(VgaTest, PowerOnIsTextModeWithItsColours) {
  EXPECT_FALSE(pc::vgaGraphics());
  uint8_t expected[768];
  pc::defaultDac(pc::VideoMode::Text03, expected);
  EXPECT_EQ(0, std::memcmp(pc::dac(), expected, 768));
  EXPECT_EQ(0, std::memcmp(pc::dac() + 7 * 3, "\x2A\x2A\x2A", 3));  // light grey text
}

TEST_F(VgaTest, StatusBitsFollowTheBeam) {
  setMode(0x13);
  // Sample one 70 Hz frame in 2 us steps: display-enable low 400 of 449 lines, retrace 2.
  int blank = 0, retrace = 0, samples = 0;
  const int64_t frame = pc::kNsPerSecond * 449 / 31469;
  const int64_t end = pc::now() + frame;
  while (pc::now() < end) {
    const uint8_t status = inp(0x3DA);
    blank += status & 1;
    retrace += (status >> 3) & 1;
    ++samples;
    // Another port between samples: the same answer twice running would be a poll, which
    // moves on to the change.
    inp(0x3CC);
  }
  EXPECT_NEAR(retrace / double(samples), 2.0 / 449, 0.002);
  // Blank: 49 whole lines plus the horizontal blank of 400 (160 of 800 dots).
  EXPECT_NEAR(blank / double(samples), (49 + 400 * 0.2) / 449, 0.01);
  EXPECT_NEAR(1e9 / static_cast<double>(frame), 70.09, 0.01);
}

// The earliest change after any moment, against the answer nanosecond by nanosecond around
// it, in both beams (mode 13h at 70 Hz, mode 12h at 60 Hz).
TEST_F(VgaTest, TheNextStatusChangeIsWhereTheBeamChangesTheAnswer) {
  for (const uint16_t mode : {uint16_t{0x13}, uint16_t{0x12}}) {
    setMode(mode);
    // Moments over two frames, at an odd step so they fall everywhere in the lines.
    for (int64_t t = 5000; t < 2 * pc::kNsPerSecond / 60; t += 7919) {
      const int64_t change = pc::statusChangeAfter(t);
      ASSERT_GT(change, t);
      const uint8_t before = pc::inputStatusAt(t);
      for (int64_t x = t; x < change; x += 97)
        ASSERT_EQ(pc::inputStatusAt(x), before) << "mode " << mode << " at " << x;
      EXPECT_EQ(pc::inputStatusAt(change - 1), before) << "mode " << mode << " from " << t;
      EXPECT_NE(pc::inputStatusAt(change), before) << "mode " << mode << " from " << t << ": no change at " << change;
    }
  }
}

// A program polling the status moves on at once, but sees each answer change at the very
// microsecond it would reading one port access at a time.
TEST_F(VgaTest, PollingTheStatusSeesTheChangesWhenStepByStepReadsWould) {
  setMode(0x13);
  for (int i = 0; i < 200; ++i) {
    pc::spend(3137);  // somewhere else in the beam each time
    for (const uint8_t bit : {uint8_t{0x01}, uint8_t{0x08}}) {
      // Where reads a microsecond apart first see the bit other than at the first read.
      int64_t expected = pc::now() + 1000;
      const uint8_t first = pc::inputStatusAt(expected) & bit;
      while ((pc::inputStatusAt(expected) & bit) == first) expected += 1000;
      int reads = 1;
      while ((inp(0x3DA) & bit) == first) ++reads;
      EXPECT_EQ(pc::now(), expected) << "bit " << int{bit} << " round " << i;
      // Waiting a whole frame for the retrace takes a few reads a line, not one a microsecond.
      EXPECT_LT(reads, 2000);
    }
  }
}

TEST_F(VgaTest, WaitVerticalRetraceEndsAtTheStartOfRetrace) {
  setMode(0x13);
  for (int i = 0; i < 3; ++i) {
    waitVerticalRetrace();
    const int64_t line = pc::now() * 31469 / pc::kNsPerSecond % 449;
    EXPECT_EQ(line, 412);
  }
}

// A present remembers the picture and what it was read from, and a later change counts as one
// exactly when it changes what the monitor shows: poked byte by byte against a fresh picture, in
// layouts whose lines follow on, leave gaps, repeat, wrap round the memory, and in planes.
TEST_F(VgaTest, ADisplayChangeIsSeenExactlyWhereThePictureChanges) {
  struct Layout {
    const char* name;
    void (*set)();
    uint32_t stride;  // between the bytes poked
  };
  const Layout layouts[] = {
      {"mode 13h", [] { setMode(0x13); }, 257},
      {"256-byte lines", [] { setMode(0x13), setMode256(), setLineWidth(256); }, 257},
      {"320-byte lines of 256", [] { setMode(0x13), setMode256(), setLineWidth(320); }, 257},
      {"one line repeated", [] { setMode(0x13), setMode256(), setLineWidth(0); }, 257},
      {"wrapping round", [] { setMode(0x13), writeCrtc(0x0C, 0xFC), writeCrtc(0x0D, 0x00); }, 257},
      {"mode 12h", [] { setMode(0x12); }, 4099},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    // One machine for all, so each layout follows another's present.
    layout.set();
    uint8_t* memory = pc::vram();
    for (uint32_t i = 0; i < pc::kVramSize; ++i) memory[i] = static_cast<uint8_t>(i * 7 + (i >> 9));
    EXPECT_TRUE(pc::displayChanged());
    const pc::IndexImage presented = pc::markPresented();
    EXPECT_EQ(presented.pixels, pc::renderIndexImage().pixels);
    EXPECT_FALSE(pc::displayChanged());
    int seen = 0;
    for (uint32_t at = 0; at < pc::kVramSize; at += layout.stride) {
      const uint8_t kept = memory[at];
      memory[at] = static_cast<uint8_t>(kept ^ 0x0F);
      const bool shows = pc::renderIndexImage().pixels != presented.pixels;
      ASSERT_EQ(pc::displayChanged(), shows) << "byte " << at;
      seen += shows;
      memory[at] = kept;
      ASSERT_FALSE(pc::displayChanged()) << "byte " << at << " put back";
    }
    EXPECT_GT(seen, 0);
    // A register write counts as a change even when it leaves the picture as it was.
    writeCrtc(0x13, pc::crtcRegister(0x13));
    EXPECT_TRUE(pc::displayChanged());
  }
}

}  // namespace
