// The heads-up display, drawn into the back buffer every frame after the objects: for each
// player "1P" or "2P" and the score along the top, life icons below them and bomb icons at the
// bottom; for a player not in the game a 12-character window scrolling through a text instead.
//
// Everything is placed from the left edge of the screen window in the playfield, so the HUD
// stays put on screen while the camera moves. The score line and the marquee lie in view rows
// 2-7, which the restore copies whole every frame; the icons mark their cells.
#pragma once
#include <cstdint>
#include <string>

#include "engine/game_object.h"
#include "formats/frame.h"

// A row of copies of its own animation.
struct HudCounter : GameObject {
  // towards 1: the icons run rightwards from the given position; any other value: leftwards.
  explicit HudCounter(int32_t towards);

  // Steps the animation once and draws `count` icons 16 pixels apart from (x, y), each marking
  // its cells. Icons that would not lie inside the back buffer's lines are left out; the count
  // stays as it is. Nothing at all without an animation.
  void draw(int32_t atX, int32_t atY);
  void setCount(int32_t n) { count = n; }
  // Never below 0.
  void decrement() {
    if (count > 0) --count;
  }

  int32_t direction;
  int32_t count = 0;  // the player ship and the items set and raise it directly
};

extern HudCounter p1BombCounter, p2BombCounter;
extern HudCounter p1LifeCounter, p2LifeCounter;
extern int32_t p1Score, p2Score;

// The marquee's frame counter and the index of its window's first character, 0-39.
extern int32_t marqueeFrame;
extern int32_t marqueeStart;
extern const char continueText[];
extern const char titleText[];

// The HUD's icon animations, taken from a frame set by name: bombIcon, lifeIcon0 (ship look 0)
// and lifeIcon1 (ship look 1). The stage main hands them to the counters.
struct HudIcons {
  const AnimStep* bomb = nullptr;
  const AnimStep* life[2] = {};
};
// False, naming the set and the first animation it lacks.
bool findHudIcons(const FrameSet& set, HudIcons& icons, std::string& why);

// The whole HUD from the screen window's left edge, player 1 first; `playerPresent` says whether
// player 1 (0) or player 2 (1) is in the game.
void drawHud(int32_t edge, bool (*playerPresent)(int player));
