// Golden pictures of the setup screen's kit: each scene is drawn in mode 12h and its 640 x 480
// colour indexes hashed. Every hash below was recorded after looking at the scene's PNG,
// which the test writes to tests/golden/ in the build tree; when a hash changes, look at the
// new picture before recording it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "fonts/setup.h"
#include "pc/display.h"
#include "pc/machine.h"
#include "pc/png.h"
#include "pc/vga.h"
#include "setup/ui_kit.h"
#include "tests/unit/fake_keyboard.h"

namespace {

const char* const kAudioLabels[] = {"None", "Sound Blaster", "General MIDI", "OKSORI professional"};
const char* const kBlasterLabels[] = {"Detect", "PORT", "IRQ", "DMA"};
const char* const kIrqLabels[] = {" 2", " 3", " 5", " 7", "11", "12", "15"};
const char* const kMainLabels[] = {
    "Select Music card", "Select Sound card", "Select Controller", "Controller config", "Exit", "Save Settings & Exit"};

// The hash of what the screen shows now; the picture goes to the golden folder for a look.
std::string shown(const std::string& name) {
  const pc::Picture picture = pc::renderPicture();
  const std::filesystem::path folder = PELK_GOLDEN_DIR;
  std::filesystem::create_directories(folder);
  pc::writePngRgb((folder / (name + ".png")).string(), picture.width, picture.height, picture.rgb);
  return pc::indexImageHash(pc::renderIndexImage());
}

void fresh() {
  pc::resetForTest();
  for (WindowSlot& slot : windowSlots) {
    slot.busy = 0;
    slot.saved.reset();
  }
  setGraphicsMode();
}

// The main panel of the setup screen, as the setup program lays it out.
void mainPanel() {
  paintScreen(9);
  drawBevelBox(150, 40, 489, 445, 7, kEdgeRaised, true);
  drawBevelBox(155, 45, 484, 424, 0, kEdgeSunken, false);
  drawBevelBox(156, 46, 483, 66, 0, kEdgeRaised, false);
  drawFontText(40 - 17 / 2, 49, "PELK Studio Setup", 1, 0, false);
  drawBevelBox(170, 70, 469, 226, 0, kEdgeSunken, false);
  drawBevelBox(171, 71, 468, 225, 1, kEdgeRaised, true);
  drawFontText(23, 80, "Control Device 1P", 15, 0, false);
  drawFontText(23, 100, "               2P", 15, 0, false);
  drawFontText(42, 80, "Keyboard", 14, 1, true);
  drawFontText(42, 100, "Joystick", 14, 1, true);
  drawFontText(22, 230, "Main Menu", 0, 0, false);
  for (int i = 0; i < 6; ++i) drawMenuItem(171, 250, 40, 468, kMainLabels, 8, 7, i);
}

void edges() {
  paintScreen(9);
  const int styles[] = {kEdgeNone, kEdgeRaised, kEdgeSunken};
  const char* const names[] = {"none", "raised", "sunken"};
  for (int i = 0; i < 3; ++i) {
    const int x = 40 + i * 200;
    drawBevelBox(x, 60, x + 160, 200, 7, styles[i], true);
    drawBevelBox(x, 240, x + 160, 380, 7, styles[i], false);
    drawFontText(x / 8 + 2, 400, names[i], 15, 0, false);
  }
  drawLine(40, 440, 600, 470, 14);
  drawLine(600, 440, 40, 470, 12);
}

void nestedWindows() {
  mainPanel();
  openWindow(40, 275, 70, 388, 0, 7, kEdgeRaised);
  drawBevelBox(324, 279, 556, 384, 0, kEdgeSunken, false);
  for (int i = 0; i < 4; ++i) drawMenuItem(325, 280, 55, 555, kAudioLabels, 8, 7, i);
  openWindow(50, 301, 70, 415, 1, 7, kEdgeRaised);
  drawBevelBox(404, 305, 556, 410, 0, kEdgeSunken, false);
  for (int i = 0; i < 4; ++i) drawMenuItem(405, 306, 60, 555, kBlasterLabels, 8, 7, i);
  openWindow(65, 250, 75, 440, 2, 7, kEdgeRaised);
  drawBevelBox(524, 254, 596, 436, 0, kEdgeSunken, false);
  for (int i = 0; i < 7; ++i) drawMenuItem(525, 255, 70, 595, kIrqLabels, 8, 7, i);
  drawMenuItem(525, 255, 70, 595, kIrqLabels, 11, 9, 3);
}

void buttons() {
  mainPanel();
  drawMenuItem(171, 250, 40, 468, kMainLabels, 11, 9, 1);  // highlighted
  // Pressed: sunken and filled in the highlight colour.
  const int top = 250 + kButtonPitch * 5;
  drawBevelBox(171, top, 468, top + kButtonPitch - 1, 9, kEdgeSunken, true);
  drawFontText(40 - 20 / 2, top + 5, kMainLabels[5], 11, 0, false);
}

void glyphSheet() {
  paintScreen(1);
  for (int code = 0; code < 128; ++code) {
    const int column = 8 + (code % 16) * 4;
    const int y = 40 + (code / 16) * 48;
    drawGlyph(column, y, setupFont[code], 15, 0, false);
    drawGlyph(column + 1, y, setupFont[code], 0, 7, true);
    drawGlyph(column, y + 20, setupFont[code], 14, 1, false);
  }
  textCursor = TextCursor{8, 440, 11, 1, true};
  printText("The quick brown fox jumps over the lazy dog: 0O 1lI %d", 1995);
}

TEST(SetupScreens, Golden) {
  const struct {
    const char* name;
    std::function<void()> draw;
    const char* hash;
  } scenes[] = {
      {"edges", edges, "60280d23b8f3ed8a"},
      {"nested-windows", nestedWindows, "515a8777aa9911c5"},
      {"buttons", buttons, "8c681867e3d95be7"},
      {"glyphs", glyphSheet, "c9f7eb8fb00cda41"},
  };
  for (const auto& scene : scenes) {
    fresh();
    scene.draw();
    EXPECT_EQ(shown(scene.name), scene.hash)
        << scene.name << ": look at " << PELK_GOLDEN_DIR << "/" << scene.name << ".png";
  }
}

TEST(SetupScreens, GoldenMessageBox) {
  fresh();
  nestedWindows();
  fake_keyboard::install({fake_keyboard::kEnter});
  std::string hash;
  fake_keyboard::atFirstWait([&] { hash = shown("message-box"); });
  showMessageBox("Key alrady defined.");
  EXPECT_EQ(hash, "1986dc350ddf0ee9") << "look at " << PELK_GOLDEN_DIR << "/message-box.png";
}

}  // namespace
