// The setup program's controller and key dialogs, run in-process on the stand-in PC: menus
// through the BIOS, and keys through the keyboard controller to the dialog's own handler,
// from input scripts on the virtual clock.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/joystick.h"
#include "pc/bios.h"
#include "pc/game_port.h"
#include "pc/interrupts.h"
#include "pc/keyboard_controller.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/options.h"
#include "pc/ports.h"
#include "setup/key_names.h"
#include "setup/keyboard_capture.h"
#include "setup/setup.h"
#include "setup/ui_kit.h"
#include "tests/test_root.h"
#include "tests/unit/fake_keyboard.h"
#include "tests/unit/planar_screen.h"

namespace {

using fake_keyboard::kDown;
using fake_keyboard::kEnter;
using fake_keyboard::kEsc;

// A fresh PC in mode 12h with the record at its defaults; `script` (input script lines, all
// before 9 s), when given, types the keys. A dialog still waiting at 9 s is closed as the
// window's close button would, so a test that goes wrong fails instead of waiting for ever.
void freshSetup(const std::string& script = "") {
  pc::HostOptions options;
  options.runLimitNs = 60 * pc::kNsPerSecond;
  if (!script.empty()) {
    std::filesystem::create_directories(testRoot());
    const auto path = testRoot() / "setup-dialogs.script";
    std::ofstream(path) << script << "9.0 close\n";
    options.inputScript = path.string();
  }
  pc::resetForTest(options);
  takeCloseRequests();
  for (WindowSlot& slot : windowSlots) {
    slot.busy = 0;
    slot.saved.reset();
  }
  setGraphicsMode();
  setup::config = Config{};
}

TEST(KeyNames, EveryCodeOfTheTableHasItsThirteenCharactersAndOthersAreBlank) {
  for (int code = 0; code < setup::kNamedKeys; ++code) {
    const char* name = setup::keyName(code);
    EXPECT_EQ(std::strlen(name), 13u) << code;
    EXPECT_EQ(name[0], ' ') << code;
    EXPECT_NE(name[1], ' ') << code;
  }
  const struct {
    int code;
    const char* name;
  } cases[] = {{0x00, " (null)      "},  {0x01, " ESC         "}, {0x0E, " BackSpace   "}, {0x1C, " ENTER       "},
               {0x2B, " \\           "}, {0x39, " SPACE       "}, {0x46, " ScrollLock  "}, {0x4A, " - (keypad)  "},
               {0x53, " DEL         "},  {0x54, "             "}, {0x57, "             "}, {0x7F, "             "},
               {-1, "             "},    {255, "             "}};
  for (const auto& c : cases) EXPECT_STREQ(setup::keyName(c.code), c.name) << c.code;
}

// Player `player` picks controller `chosen` (0 keyboard, 1 mouse, 2 joystick) while the other
// player holds `other`.
uint8_t pick(int player, uint8_t other, int chosen) {
  freshSetup();
  setup::config.controllers[static_cast<size_t>(1 - player)] = other;
  std::deque<fake_keyboard::Key> keys(static_cast<size_t>(chosen), kDown);
  keys.push_back(kEnter);
  fake_keyboard::install(keys);
  setup::chooseController(player);
  EXPECT_EQ(setup::config.controllers[static_cast<size_t>(1 - player)], other) << "the other player keeps his";
  return setup::config.controllers[static_cast<size_t>(player)];
}

TEST(ControllerDialog, TheMouseAndTheJoystickServeOnePlayerAtATime) {
  const struct {
    int player;
    uint8_t other;
    int chosen;
    uint8_t expected;
  } cases[] = {
      {1, 1, 1, 0}, {1, 2, 2, 0}, {0, 1, 1, 0}, {0, 2, 2, 0},  // taken: the keyboard instead
      {1, 0, 1, 1}, {1, 0, 2, 2}, {1, 1, 2, 2}, {1, 2, 1, 1}, {1, 1, 0, 0}, {1, 0, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pick(c.player, c.other, c.chosen), c.expected)
        << "player " << c.player + 1 << " other " << int{c.other} << " chose " << c.chosen;
}

TEST(ControllerDialog, EscChangesNothingButTheMeasuredCentre) {
  freshSetup();
  pc::joystickPlug(0, true);
  pc::joystickAxis(0, 0, 16384);
  pc::joystickAxis(0, 1, -16384);
  setup::config.controllers = {2, 1};
  fake_keyboard::install({kDown, kEsc});
  setup::chooseController(0);
  EXPECT_EQ(setup::config.controllers, (std::array<uint8_t, 2>{2, 1}));
  EXPECT_EQ(setup::config.joystickCentreX, joystickAxisX());
  EXPECT_EQ(setup::config.joystickCentreY, joystickAxisY());
  EXPECT_NE(setup::config.joystickCentreX, setup::config.joystickCentreY);
}

// The game port with readings of our choosing, one per axis reading, in the order taken.
std::deque<int> fakeReadings;
bool fakeStarted = false;
int fakePulse = 0, fakeReads = 0;

uint8_t fakeGamePortRead(uint16_t) {
  if (fakeStarted) {
    fakeStarted = false;
    fakePulse = 2 * (fakeReadings.front() - 1);  // a reading r takes r - 1 polls of two reads
    fakeReadings.pop_front();
    fakeReads = 0;
  }
  return static_cast<uint8_t>(0xF0 | (fakeReads++ < fakePulse ? 0x03 : 0x00));
}

void fakeGamePortWrite(uint16_t, uint8_t) { fakeStarted = true; }

TEST(JoystickCentre, IsTheIntegerAverageOfTenReadingsOfEachAxis) {
  freshSetup();
  pc::claimPorts(0x201, 0x201, fakeGamePortRead, fakeGamePortWrite);
  fakeReadings.clear();
  for (int i = 0; i < 10; ++i) {
    fakeReadings.push_back(100 + i);  // X: 1045 in all
    fakeReadings.push_back(509 - i);  // Y: 5045
  }
  EXPECT_EQ(setup::centreJoystick(), 0);
  EXPECT_EQ(setup::config.joystickCentreX, 104);
  EXPECT_EQ(setup::config.joystickCentreY, 504);
  EXPECT_TRUE(fakeReadings.empty());

  for (int i = 0; i < 20; ++i) fakeReadings.push_back(i % 2 ? 300 : 1024);
  EXPECT_EQ(setup::centreJoystick(), -1) << "an axis at 1024 is no joystick";
  EXPECT_EQ(setup::config.joystickCentreX, 1024);
  EXPECT_EQ(setup::config.joystickCentreY, 300);
}

TEST(JoystickCentre, AStickAtRestGivesTheSameCentreEveryTime) {
  freshSetup();
  pc::joystickPlug(0, true);
  EXPECT_EQ(setup::centreJoystick(), 0);
  const int32_t x = setup::config.joystickCentreX, y = setup::config.joystickCentreY;
  EXPECT_EQ(x, 288);
  EXPECT_EQ(setup::centreJoystick(), 0);
  EXPECT_EQ(setup::config.joystickCentreX, x);
  EXPECT_EQ(setup::config.joystickCentreY, y);
  pc::joystickPlug(0, false);
  EXPECT_EQ(setup::centreJoystick(), -1);
  EXPECT_EQ(setup::config.joystickCentreX, 1024);
}

// Player 1's Up row bound with `keys` (input script lines from 0.3 s on) after Enter; Esc at
// 2 s leaves the dialog.
uint8_t bindUp(const std::string& keys, uint8_t before = 0) {
  freshSetup("0.1 press enter\n0.15 release enter\n" + keys + "2.0 press esc\n2.05 release esc\n");
  for (auto& player : setup::config.keys) player.fill(0);
  setup::config.keys[0][0] = before;
  setup::config.keys[1][5] = 0x2C;  // Z, 2P's Bomb
  setup::defineKeys(0);
  EXPECT_FALSE(closeRequested()) << "the dialog was still waiting";
  return setup::config.keys[0][0];
}

TEST(KeyCapture, TakesTheMakeCodeOfTheNextKeyWhateverItIs) {
  const struct {
    const char* name;
    const char* keys;
    uint8_t expected;
    uint8_t before = 0;
  } cases[] = {
      {"grey Up, behind E0", "0.3 press up\n0.35 release up\n", 0x48},
      {"keypad 8", "0.3 press kp8\n0.35 release kp8\n", 0x48},
      {"backslash", "0.3 press backslash\n0.35 release backslash\n", 0x2B},
      {"Esc", "0.3 press esc\n0.35 release esc\n", 0x01},
      {"left Shift", "0.3 press lshift\n0.35 release lshift\n", 0x2A},
      {"right Ctrl, behind E0", "0.3 press rctrl\n0.35 release rctrl\n", 0x1D},
      {"a tap at one instant", "0.3 press c\n0.3 release c\n", 0x2E},
      {"a release or a prefix alone is no key", "0.3 bytes 0x9E\n0.4 bytes 0xE0\n0.5 press a\n0.55 release a\n", 0x1E},
      {"F11 has no name and is passed over", "0.3 press f11\n0.35 release f11\n0.5 press b\n0.55 release b\n", 0x30},
      {"the row's own key again", "0.3 press up\n0.35 release up\n", 0x48, 0x48},
      {"another's key: refused once, then the next",
       "0.3 press z\n0.35 release z\n0.5 press enter\n0.55 release enter\n0.7 press space\n0.75 release space\n", 0x39},
  };
  for (const auto& c : cases) EXPECT_EQ(bindUp(c.keys, c.before), c.expected) << c.name;
}

TEST(KeyCapture, TheHandlerStoresMakeCodesAndZeroForReleasesAndPrefixes) {
  freshSetup();
  {
    const setup::KeyboardCapture capture;
    const struct {
      std::vector<uint8_t> bytes;
      uint16_t stored;
    } cases[] = {{{0x1E}, 0x1E},    {{0x9E}, 0},    {{0xE0}, 0},    {{0xE0, 0x48}, 0x48},
                 {{0xE0, 0xC8}, 0}, {{0x01}, 0x01}, {{0x57}, 0x57}, {{0x7F}, 0x7F}};
    for (const auto& c : cases) {
      setup::capturedKey = 0xFFFF;
      pc::keyboardSendBytes(c.bytes.data(), static_cast<int>(c.bytes.size()));
      pc::keyboardSettleForTest();
      EXPECT_EQ(setup::capturedKey, c.stored) << int{c.bytes.back()};
    }
  }
  EXPECT_TRUE(fake_keyboard::ringEmpty()) << "the BIOS saw none of them";
  EXPECT_EQ(getVector(0x09), pc::powerOnVector(0x09));
}

TEST(KeyCapture, TheHandlerIsInstalledOnlyWhileAKeyIsAwaited) {
  freshSetup("0.1 press enter\n0.15 release enter\n0.5 press a\n0.55 release a\n1.0 press esc\n1.05 release esc\n");
  const InterruptHandler bios = getVector(0x09);
  std::vector<bool> captured;  // at each timer tick: is the keyboard vector the dialog's?
  static std::vector<bool>* log = nullptr;
  static InterruptHandler timer = nullptr;
  log = &captured;
  timer = getVector(0x08);
  setVector(0x08, [] {
    timer();
    log->push_back(getVector(0x09) != pc::powerOnVector(0x09));
  });
  setup::defineKeys(0);
  setVector(0x08, timer);
  EXPECT_FALSE(closeRequested());
  EXPECT_EQ(getVector(0x09), bios);
  ASSERT_GT(captured.size(), 15u);  // about 18 ticks in a second
  EXPECT_FALSE(captured[0]) << "not before Enter at 0.1 s";
  EXPECT_TRUE(captured[4]) << "waiting at 0.25 s";
  EXPECT_FALSE(captured[12]) << "given back after A at 0.5 s";
  EXPECT_EQ(setup::config.keys[0][0], 0x1E);
}

// The cursor bar under the first character of the field blinks every third BIOS tick, also
// when the tick count's low word wraps.
TEST(KeyCapture, TheBarBlinksEveryThirdTickAcrossTheWrapOfTheCount) {
  freshSetup("0.1 press enter\n0.15 release enter\n4.0 press a\n4.05 release a\n4.5 press esc\n4.55 release esc\n");
  pc::setBiosDword(pc::kBiosTimerTicks, 0xFFE8);  // wraps to 0x10000 about 1.3 s in
  struct Sample {
    uint16_t ticks;
    uint8_t pixel;
  };
  static std::vector<Sample> samples;
  static InterruptHandler timer = nullptr;
  samples.clear();
  timer = getVector(0x08);
  setVector(0x08, [] {
    timer();
    samples.push_back({pc::biosWord(pc::kBiosTimerTicks), planar::pixel(448, 253)});
  });
  setup::defineKeys(0);
  setVector(0x08, timer);
  EXPECT_FALSE(closeRequested());

  // The program answers a tick right after it: a change seen at a tick was caused by the one before.
  std::vector<uint16_t> toggles;
  for (size_t i = 1; i < samples.size(); ++i)
    if (samples[i].pixel != samples[i - 1].pixel) toggles.push_back(samples[i - 1].ticks);
  ASSERT_GT(toggles.size(), 15u);
  bool wrapped = false;
  for (size_t i = 1; i < toggles.size(); ++i) {
    EXPECT_EQ(static_cast<uint16_t>(toggles[i] - toggles[i - 1]), 3) << "after tick " << toggles[i - 1];
    wrapped = wrapped || toggles[i] < toggles[i - 1];
  }
  EXPECT_TRUE(wrapped);
  for (const Sample& s : samples) {  // the blanked field's light blue, or its inverse
    if (s.ticks >= 0xFFEA || s.ticks < 0x40) {
      EXPECT_TRUE(s.pixel == 9 || s.pixel == 6) << s.ticks;
    }
  }
}

}  // namespace
