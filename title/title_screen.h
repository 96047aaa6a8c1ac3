// The title's sixteen screen objects (option labels, bars and knobs, the menu items, the two
// highlights and the title picture), and what the menu and the options share: the pulsing
// highlight colour, the key read, the slides.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/game_object.h"
#include "stage/stage_run.h"

constexpr int32_t kScreenCentreX = 160;  // the middle of the view, cameraX being 32
constexpr int16_t kHighlightColour = 249;

// 0, 3, 6 option labels; 1, 4, 7 bars; 2, 5, 8 knobs; 9 the options highlight; 10-13 the menu
// items; 14 the menu highlight; 15 the title picture.
extern std::array<GameObject, 16> titleScreenObjects;
// Shadows off for all but the title picture.
void initTitleScreenObjects();

// The highlight's blue, running 40 down to 0 and back, held a frame at each end.
struct HighlightPulse {
  int32_t level = 40;
  int32_t step = 2;
  void run();
};

// Key codes as the console gives them; an extended key's code follows a 0, so the letters H, K,
// M and P act as the arrows.
namespace menu_key {
constexpr int kEnter = 13, kEsc = 27, kUp = 72, kLeft = 75, kRight = 77, kDown = 80;
}
// The next key, or -1 when none is waiting.
int readMenuKey();
// The menu's key click (the effects' first sound; nothing when no effects were loaded).
void playMenuSound(int32_t id);

// An image that slides along its row, from or to its side of the screen.
struct Slider {
  GameObject* object;
  int32_t side;  // -1: the left, +1: the right
};
// Eleven frames of the run, the offset from the centre going 200 … 0 (in) or 0 … 200 (out).
void slide(const StageRun& run, std::span<const Slider> images, bool in, bool spawn = true);
