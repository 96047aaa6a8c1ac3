// The game's keyboard handler fed through the keyboard controller and vector 9.
#include "engine/keyboard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/tile_map.h"
#include "pc/bios.h"
#include "pc/interrupts.h"
#include "pc/keyboard_controller.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/ports.h"
#include "tests/test_root.h"

namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::resetForTest();
    installKeyboard();
  }
  void TearDown() override { restoreKeyboard(); }
  static void send(std::vector<uint8_t> bytes) {
    pc::keyboardSendBytes(bytes.data(), static_cast<int>(bytes.size()));
    pc::keyboardSettleForTest();
  }
};

TEST_F(KeyboardTest, TablesFollowMakesBreaksRepeatsAndTakes) {
  struct Step {
    std::vector<uint8_t> bytes;  // sent first
    int take;                    // then takeKeyPress(take) when ≥ 0 …
    int taken;                   // … which must give this
    int code, down, pressed;     // then the tables at code
  };
  const Step steps[] = {
      {{0x19}, -1, 0, 0x19, 1, 1},          // press P
      {{0x19}, 0x19, 1, 0x19, 1, 0},        // a repeat latches nothing new; the take clears
      {{0x19, 0x19}, 0x19, 0, 0x19, 1, 0},  // take, then repeats: still nothing
      {{0x99}, -1, 0, 0x19, 0, 0},          // release
      {{0x19}, 0x19, 1, 0x19, 1, 0},        // press again latches again
      {{0x9D}, -1, 0, 0x1D, 0, 0},          // a break with no make clears only keyDown
      {{0xE0, 0x48}, -1, 0, 0x48, 1, 1},    // grey up acts as keypad 8
      {{0xE0}, -1, 0, 0x60, 0, 0},          // E0 alone clears entry 60h
      {{0xE0, 0xC8}, -1, 0, 0x48, 0, 1},    // grey up released
      {{}, 0x48, 1, 0x48, 0, 0},
      {{}, 200, 0, 200, 0, 0},  // codes outside 0-127 read 0
      {{}, -5, 0, -5, 0, 0},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    if (!s.bytes.empty()) send(s.bytes);
    if (s.take >= 0 || s.take == -5) {
      EXPECT_EQ(takeKeyPress(s.take), s.taken) << "step " << i;
    }
    EXPECT_EQ(keyDown[s.code], s.down) << "step " << i;
    EXPECT_EQ(keyPressed[s.code], s.pressed) << "step " << i;
  }
}

TEST_F(KeyboardTest, WritesThroughOutOfRangeCodesGoNowhere) {
  keyDown[128] = 1;
  keyPressed[255] = 1;
  keyDown[-1] = 1;
  for (int c = 0; c < 128; ++c) {
    EXPECT_EQ(keyDown[c], 0);
    EXPECT_EQ(keyPressed[c], 0);
  }
  EXPECT_EQ(keyDown[128], 0);
}

TEST_F(KeyboardTest, InstallClearsTheTablesAndRestoreGivesKeysBackToTheBios) {
  send({0x1E});
  EXPECT_EQ(keyDown[0x1E], 1);
  restoreKeyboard();
  EXPECT_EQ(getVector(9), pc::powerOnVector(9));
  installKeyboard();
  EXPECT_EQ(keyDown[0x1E], 0);
  EXPECT_EQ(keyPressed[0x1E], 0);
  restoreKeyboard();
  send({0x1E, 0x9E});
  Registers r;
  r.eax = 0x0100;
  callInterrupt(0x16, r);
  EXPECT_FALSE(r.zero);
  EXPECT_EQ(r.ax(), 0x1E61);  // 'a' reached the BIOS ring
}

int bytesSeen = 0;
void silentHandler() {
  inp(0x60);
  ++bytesSeen;  // never acknowledges
}

TEST_F(KeyboardTest, AHandlerThatSendsNoEoiGetsNoSecondByte) {
  bytesSeen = 0;
  setVector(9, silentHandler);
  send({0x1E, 0x9E, 0x30});
  pc::spend(1'000'000);
  pc::poll();
  EXPECT_EQ(bytesSeen, 1);
  outp(0x20, 0x20);  // the acknowledge lets the next byte come
  pc::poll();
  EXPECT_EQ(bytesSeen, 2);
}

std::vector<uint8_t> received;
void recordingHandler() {
  received.push_back(inp(0x60));
  outp(0x20, 0x20);
}

// A key's bytes come together; the next key a millisecond later, however fast it was sent: a
// program that polls what its handler stored sees a make before the break that follows it.
TEST_F(KeyboardTest, KeysSentAtOneInstantArriveAMillisecondApart) {
  received.clear();
  setVector(9, recordingHandler);
  pc::keyboardSend({0xE0, 0x48});
  pc::keyboardSend({0xE0, 0xC8});
  pc::poll();
  EXPECT_EQ(received, (std::vector<uint8_t>{0xE0, 0x48}));
  const int64_t start = pc::now();
  idle();
  EXPECT_EQ(received.size(), 4u);
  // A millisecond after the first key, give or take the port accesses' own few microseconds.
  EXPECT_GE(pc::now() - start, 900'000);
  EXPECT_LE(pc::now() - start, 1'100'000);
}

TEST_F(KeyboardTest, ControllerDropsWholeKeysWhenFull) {
  disableInterrupts();  // nothing drains the queue while it fills
  int accepted = 0;
  for (int i = 0; i < 40; ++i) accepted += pc::keyboardSend({0xE0, 0x48}) ? 1 : 0;
  EXPECT_GT(accepted, 10);
  EXPECT_LT(accepted, 40);
  received.clear();
  setVector(9, recordingHandler);
  enableInterrupts();
  pc::keyboardSettleForTest();
  ASSERT_EQ(received.size(), static_cast<size_t>(accepted) * 2);
  for (size_t i = 0; i < received.size(); ++i) EXPECT_EQ(received[i], i % 2 ? 0x48 : 0xE0) << i;
}

// The recorder: a full log stops, replay skips bytes a damaged file made too large, and the
// file calls survive missing and short files.
TEST_F(KeyboardTest, RecorderStopsAtAFullLogAndReplaysByProgress) {
  restoreKeyboard();
  installKeyboardRecording();
  keyLog.count = KeyLog::kEntries - 1;
  stageProgress = 77;
  send({0x19, 0x99, 0x1E});
  EXPECT_EQ(keyLog.count, KeyLog::kEntries);
  EXPECT_EQ(keyLog.entries[KeyLog::kEntries - 1].byte, 0x19u);
  EXPECT_EQ(keyLog.entries[KeyLog::kEntries - 1].stageProgress, 77u);

  keyLog.count = 0;
  keyLog.entries[0] = {5, 0x1E};
  keyLog.entries[1] = {5, 0x1234};  // damaged: skipped
  keyLog.entries[2] = {5, 0x9E};
  keyLog.entries[3] = {6, 0x30};
  keyDown.clear();
  keyPressed.clear();
  stageProgress = 5;
  replayRecordedKeys();
  EXPECT_EQ(keyLog.count, 3u);
  EXPECT_EQ(keyDown[0x1E], 0);
  EXPECT_EQ(keyPressed[0x1E], 1);
  stageProgress = 6;
  replayRecordedKeys();
  EXPECT_EQ(keyDown[0x30], 1);
}

TEST_F(KeyboardTest, RecordingFilesAreWrittenWholeAndReadSafely) {
  const auto dir = testRoot() / "recorder";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "keys.rec").string();
  keyLog.entries[0] = {1, 0x19};
  keyLog.entries[9999] = {2, 0x99};
  ASSERT_TRUE(saveKeyRecording(path));
  EXPECT_EQ(std::filesystem::file_size(path), 80000u);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_FALSE(saveKeyRecording((dir / "no-such-dir" / "keys.rec").string()));

  keyLog = KeyLog{};
  ASSERT_TRUE(loadKeyRecording(path));
  EXPECT_EQ(keyLog.entries[9999].byte, 0x99u);

  {
    std::ofstream shortFile(dir / "short.rec", std::ios::binary);
    const uint8_t bytes[12] = {3, 0, 0, 0, 0x1E, 0, 0, 0, 4, 0, 0, 0};
    shortFile.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
  ASSERT_TRUE(loadKeyRecording((dir / "short.rec").string()));
  EXPECT_EQ(keyLog.entries[0].stageProgress, 3u);
  EXPECT_EQ(keyLog.entries[1].stageProgress, 4u);
  EXPECT_EQ(keyLog.entries[1].byte, 0u);
  EXPECT_EQ(keyLog.entries[9999].byte, 0u);

  keyLog.entries[5] = {9, 9};
  EXPECT_FALSE(loadKeyRecording((dir / "missing.rec").string()));
  EXPECT_EQ(keyLog.entries[5].byte, 9u);  // a missing file loads nothing
}

}  // namespace
