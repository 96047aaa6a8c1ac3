/*
 * Draws the per-player HUD each frame from the screen window's edge: the label, score and both
 * icon rows for a present player, or the shared marquee for an absent one. Each HudCounter clips
 * its icon row to the back buffer's lines before drawing, so no icon is written outside them.
 */
#include "engine/hud.h"

#include "engine/back_buffer.h"
#include "engine/credits.h"
#include "engine/dirty_grid.h"
#include "engine/font.h"

namespace {

constexpr int32_t kIconSpacing = 16;
// Icons stay inside the back buffer's 400-byte lines: playfield columns -40 … 359.
constexpr int32_t kLineLeft = -40;
constexpr int32_t kLineEnd = kPlayfieldWidth + 40;

constexpr int32_t kMarqueeWidth = 12;
constexpr int32_t kMarqueeFramesPerCharacter = 5;
constexpr int32_t kMarqueeStarts = 40;

// Where each player's part of the HUD lies, from the screen window's left edge.
struct PlayerLayout {
  const char* label;
  int32_t textX;  // the label, or the marquee of an absent player
  int32_t scoreX;
  int32_t bombX;
  int32_t lifeX;
};
constexpr PlayerLayout kLayouts[2] = {{"1P", 4, 28, 10, 16}, {"2P", 164, 188, 246, 240}};
constexpr int32_t kTextY = 2;
constexpr int32_t kLifeY = 16;
constexpr int32_t kBombY = 192;

// Rounds toward minus infinity. Truncation is corrected by 1 when a remainder exists and the signs
// differ: floorDiv(-7, 2) = -3 - 1 = -4. ceilDiv(-56, 16) = -floorDiv(56, 16) = -3.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

// Player 0 gets player 1's counters; any other value gets player 2's.
HudCounter* counters(int player, bool bombs) {
  if (player == 0) return bombs ? &p1BombCounter : &p1LifeCounter;
  return bombs ? &p2BombCounter : &p2LifeCounter;
}

// Both players share one frame counter and start index, so with both absent the marquee moves
// twice per drawn frame.
void drawMarquee(int32_t x) {
  ++marqueeFrame;
  // The start advances on every fifth call only, since the increment is skipped by the
  // short-circuit otherwise. It runs 0 … 39, and 40 wraps it to 0.
  if (marqueeFrame % kMarqueeFramesPerCharacter == 0 && ++marqueeStart == kMarqueeStarts) marqueeStart = 0;
  drawTextN(x, kTextY, (credits != 0 ? continueText : titleText) + marqueeStart, kMarqueeWidth);
}

}  // namespace

// Player 1's rows run rightwards (1) and player 2's leftwards (-1), so each grows away from its
// own side.
HudCounter p1BombCounter(1), p2BombCounter(-1);
HudCounter p1LifeCounter(1), p2LifeCounter(-1);
int32_t p1Score = 0, p2Score = 0;
int32_t marqueeFrame = 0;
int32_t marqueeStart = 0;
const char continueText[] = "            PUSH START BUTTON TO CONTINUE";
const char titleText[] = "            PELK STUDIO  TAVREL          ";
static_assert(sizeof continueText == 42 && sizeof titleText == 42, "both texts hold 41 characters");

HudCounter::HudCounter(int32_t towards) : direction(towards) { setShadow(0); }

void HudCounter::draw(int32_t atX, int32_t atY) {
  if (!animation) return;
  animate();
  // The icon x that keeps the image inside the lines, then the icons i whose x lies there.
  const int64_t lowest = int64_t{kLineLeft} - box[0], highest = int64_t{kLineEnd} - box[2];
  const bool rightwards = direction == 1;
  // Leftwards, icon i lies at atX - 16i, so the bounds swap: i runs from ceil((atX - highest) /
  // 16) to floor((atX - lowest) / 16).
  int64_t first = rightwards ? ceilDiv(lowest - atX, kIconSpacing) : ceilDiv(atX - highest, kIconSpacing);
  int64_t last = rightwards ? floorDiv(highest - atX, kIconSpacing) : floorDiv(atX - lowest, kIconSpacing);
  if (first < 0) first = 0;
  // A count of 0 gives last -1, so the loop draws nothing.
  if (last > int64_t{count} - 1) last = int64_t{count} - 1;
  for (int64_t i = first; i <= last; ++i) {
    const int64_t offset = kIconSpacing * i;
    drawAt(static_cast<int32_t>(rightwards ? atX + offset : atX - offset), atY);
    // Each copy marks its own cells, so the restore clears every icon drawn.
    markDirty(dirtyGrid, *this);
  }
}

// Either all three animations are stored in icons or none is; icons is untouched on failure.
bool findHudIcons(const FrameSet& set, HudIcons& icons, std::string& why) {
  const char* names[3] = {"bombIcon", "lifeIcon0", "lifeIcon1"};
  const AnimStep* found[3];
  for (int i = 0; i < 3; ++i) {
    found[i] = findAnimation(set, names[i]);
    if (!found[i]) {
      why = std::string("frame set ") + set.name + " has no animation " + names[i] + " for the HUD";
      return false;
    }
  }
  icons.bomb = found[0];
  icons.life[0] = found[1];
  icons.life[1] = found[2];
  return true;
}

void drawHud(int32_t edge, bool (*playerPresent)(int player)) {
  const int32_t scores[2] = {p1Score, p2Score};
  // Scores and presence are sampled once, before anything is drawn.
  const bool present[2] = {playerPresent(0), playerPresent(1)};
  for (int p = 0; p < 2; ++p) {
    const PlayerLayout& at = kLayouts[p];
    if (!present[p]) {
      drawMarquee(edge + at.textX);
      continue;
    }
    drawText(edge + at.textX, kTextY, at.label);
    drawNumber(edge + at.scoreX, kTextY, scores[p]);
    counters(p, true)->draw(edge + at.bombX, kBombY);
    counters(p, false)->draw(edge + at.lifeX, kLifeY);
  }
}
