/*
 * Owns the sixteen objects the menu and options screens share, plus their common helpers: the
 * highlight colour's blue pulse, the keyboard read and the ten-step slide that runs one title
 * frame per step.
 */
#include "title/title_screen.h"

#include "engine/palette.h"
#include "engine/sound_bank.h"
#include "pc/bios_keyboard.h"
#include "title/title.h"

std::array<GameObject, 16> titleScreenObjects;

void initTitleScreenObjects() {
  constexpr size_t kPicture = 15;
  for (size_t i = 0; i < titleScreenObjects.size(); ++i) {
    titleScreenObjects[i].setAnimated(0);
    if (i != kPicture) titleScreenObjects[i].setShadow(0);
  }
}

void HighlightPulse::run() {
  // Writing before stepping and clamping the overshoot shows each end twice: 40, 40, 38 … 2, 0, 0,
  // 2.
  palette.setColor(kHighlightColour, 0, 0, static_cast<uint8_t>(level));
  level += step;
  if (level > 40) {
    level = 40;
    step = -2;
  } else if (level < 0) {
    level = 0;
    step = 2;
  }
}

int readMenuKey() {
  if (!kbhit()) return -1;
  const int c = getch();
  return c == 0 ? getch() : c;
}

void playMenuSound(int32_t id) { soundBank.playOn(id, kMenuVoice); }

void slide(const StageRun& run, std::span<const Slider> images, bool in, bool spawn) {
  constexpr int32_t kSteps = 10, kStride = 20;
  for (int32_t s = 0; s <= kSteps; ++s) {
    const int32_t offset = (in ? kSteps - s : s) * kStride;
    // Side -1 at offset 200 gives x -40, the screen objects' off-left start.
    for (const Slider& image : images) image.object->setPosition(kScreenCentreX + image.side * offset, image.object->y);
    runTitleFrame(run, spawn);
  }
}
