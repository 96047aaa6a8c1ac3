// Keys through the BIOS: the power-on INT 9 handler, INT 16h and the console reads.
#include "pc/bios_keyboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "pc/bios.h"
#include "pc/display.h"
#include "pc/keyboard_controller.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "tests/test_root.h"

namespace {

constexpr uint8_t kNumLock = 0x20;

class BiosKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { pc::resetForTest(); }
  static void send(const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes) pc::keyboardSendBytes(&b, 1);  // each byte a key of its own
    pc::keyboardSettleForTest();
  }
  static std::vector<uint16_t> drain() {
    std::vector<uint16_t> words;
    for (;;) {
      Registers r;
      r.eax = 0x0100;
      callInterrupt(0x16, r);
      if (r.zero) return words;
      r.eax = 0;
      callInterrupt(0x16, r);
      words.push_back(r.ax());
    }
  }
};

TEST_F(BiosKeyboardTest, MakeCodesBecomeBiosWords) {
  struct Case {
    const char* name;
    uint8_t flags;
    std::vector<uint8_t> bytes;
    std::vector<uint16_t> words;
  };
  const Case cases[] = {
      {"Esc", 0, {0x01, 0x81}, {0x011B}},
      {"Enter", 0, {0x1C, 0x9C}, {0x1C0D}},
      {"keypad Enter", 0, {0xE0, 0x1C, 0xE0, 0x9C}, {0x1C0D}},
      {"grey Up", kNumLock, {0xE0, 0x48, 0xE0, 0xC8}, {0x4800}},
      {"keypad 8, NumLock off", 0, {0x48, 0xC8}, {0x4800}},
      {"keypad 8, NumLock on", kNumLock, {0x48, 0xC8}, {0x4838}},
      {"Shift inverts NumLock", kNumLock, {0x2A, 0x48, 0xC8, 0xAA}, {0x4800}},
      {"Shift+H", 0, {0x2A, 0x23, 0xA3, 0xAA}, {0x2348}},
      {"h", 0, {0x23, 0xA3}, {0x2368}},
      {"Ctrl+C", 0, {0x1D, 0x2E, 0xAE, 0x9D}, {0x2E03}},
      {"repeats", 0, {0x1E, 0x1E, 0x1E, 0x9E}, {0x1E61, 0x1E61, 0x1E61}},
      {"F1 and F12", 0, {0x3B, 0xBB, 0x58, 0xD8}, {0x3B00, 0x8600}},
      {"breaks and shifts store nothing", 0, {0x2A, 0xAA, 0x9E, 0x1D, 0x9D}, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    pc::setBiosByte(pc::kBiosKeyboardFlags, c.flags);
    send(c.bytes);
    EXPECT_EQ(drain(), c.words) << c.name;
  }
}

TEST_F(BiosKeyboardTest, NumLockTogglesOncePerPress) {
  pc::setBiosByte(pc::kBiosKeyboardFlags, 0);
  send({0x45, 0x45, 0x45});  // held with repeats
  EXPECT_EQ(pc::biosByte(pc::kBiosKeyboardFlags) & kNumLock, kNumLock);
  send({0xC5, 0x45, 0xC5});
  EXPECT_EQ(pc::biosByte(pc::kBiosKeyboardFlags) & kNumLock, 0);
}

TEST_F(BiosKeyboardTest, FullRingDropsKeysAndTailEqualHeadEmptiesIt) {
  for (int i = 0; i < 20; ++i) send({0x1E, 0x9E});
  EXPECT_EQ(drain().size(), 15u);  // 16 slots, one always free
  send({0x1E, 0x9E, 0x30, 0xB0});
  pc::setBiosWord(pc::kBiosKeyboardTail, pc::biosWord(pc::kBiosKeyboardHead));
  EXPECT_TRUE(drain().empty());
  EXPECT_EQ(kbhit(), 0);
}

TEST_F(BiosKeyboardTest, ConsoleReadsGiveZeroThenTheScanForKeysWithoutCharacters) {
  pc::setBiosByte(pc::kBiosKeyboardFlags, 0);
  send({0xE0, 0x48, 0xE0, 0xC8, 0x48, 0xC8, 0x2A, 0x23, 0xA3, 0xAA, 0x1C, 0x9C});
  std::vector<int> chars;
  while (kbhit()) chars.push_back(getch());
  EXPECT_EQ(chars, (std::vector<int>{0, 72, 0, 72, 'H', '\r'}));  // a typed 'H' is 72 too
}

TEST_F(BiosKeyboardTest, FunctionZeroWaitsForAKey) {
  // Nothing typed: the wait lets time run (the input script or the run limit would end it).
  pc::keyboardSend({0x1E});
  Registers r;
  r.eax = 0;
  callInterrupt(0x16, r);
  EXPECT_EQ(r.ax(), 0x1E61);
}

}  // namespace

namespace {

TEST_F(BiosKeyboardTest, ScreenshotAtKeyWaitIsTakenOnlyWhenTheProgramWaits) {
  Registers mode;
  mode.eax = 0x12;
  callInterrupt(0x10, mode);
  const auto dir = testRoot() / "keywait";
  std::filesystem::create_directories(dir);
  const auto path = dir / "dialog.png";
  std::filesystem::remove(path);
  pc::screenshotAtNextKeyWait(path.string());
  send({0x1C, 0x9C});
  Registers r;
  r.eax = 0;
  callInterrupt(0x16, r);  // a key is there: no wait, no screenshot
  EXPECT_FALSE(std::filesystem::exists(path));
  pc::keyWaitStarted();
  EXPECT_TRUE(std::filesystem::exists(path));
  std::filesystem::remove(path);
  pc::keyWaitStarted();  // once only
  EXPECT_FALSE(std::filesystem::exists(path));

  // A program polling with function 1 waits too, once nothing is typed.
  pc::screenshotAtNextKeyWait(path.string());
  send({0x1C, 0x9C});
  r.eax = 0x0100;
  callInterrupt(0x16, r);
  EXPECT_FALSE(std::filesystem::exists(path));
  r.eax = 0;
  callInterrupt(0x16, r);
  r.eax = 0x0100;
  callInterrupt(0x16, r);
  EXPECT_TRUE(std::filesystem::exists(path));
}

// The BIOS keeps the keyboard's lights (0x497) in line with the lock flags whenever it
// handles a key or a keyboard call.
TEST_F(BiosKeyboardTest, TheLightsFollowTheLockFlagsAtTheNextKeyboardCall) {
  EXPECT_EQ(pc::biosByte(0x497) & 0x07, 0x02) << "NumLock on at power-on";
  pc::setBiosByte(pc::kBiosKeyboardFlags, 0x40);  // a program turns NumLock off, CapsLock on
  EXPECT_EQ(pc::biosByte(0x497) & 0x07, 0x02);
  Registers r;
  r.eax = 0x0100;
  callInterrupt(0x16, r);
  EXPECT_EQ(pc::biosByte(0x497) & 0x07, 0x04);
  send({0x46, 0xC6});  // ScrollLock typed
  EXPECT_EQ(pc::biosByte(0x497) & 0x07, 0x05);
}

}  // namespace
