// The end sequences: stage clear (run-on, tally, fly-out) and game over or Esc (red, then black).
#include "engine/credits.h"
#include "engine/hud.h"
#include "engine/back_buffer.h"
#include "engine/palette.h"
#include "engine/sound_bank.h"
#include "engine/stage_flow.h"
#include "engine/tally.h"
#include "engine/tile_map.h"
#include "pc/soundkit.h"
#include "player/player.h"
#include "sortie2/stage2.h"
#include "sortie2/warp.h"

namespace {

// One medal of each kind counted out for player p (0 or 1), with a tick.
void countMedals(int p) {
  // Counts out one medal of each kind for player p (0 or 1) and plays a tick on voice 6 + p.
  countTallyMedals(p);
  soundBank.playOn(kSoundTallyTick, 6 + p);
}

// Counts 0 and 1 belong to player 1, counts 2 and 3 to player 2. Only the players present are
// checked, and with none present the tally is never done.
bool tallyDone() {
  const bool one = player1 != nullptr, two = player2 != nullptr;
  const bool firstDone = medalCounts[0] <= 0 && medalCounts[1] <= 0;
  const bool secondDone = medalCounts[2] <= 0 && medalCounts[3] <= 0;
  if (one && two) return firstDone && secondDone;
  if (one) return firstDone;
  if (two) return secondDone;
  return false;
}

void steerToward(Player& ship, int32_t spotX) {
  if (spotX < ship.x) ship.moveBy(-1, 0);
  if (spotX > ship.x) ship.moveBy(1, 0);
  if (ship.y > 160) ship.moveBy(0, -1);
  if (ship.y < 160) ship.moveBy(0, 1);
}

}  // namespace

void stageClearSequence(Stage2Run& run) {
  // Nothing in this sequence resets it, so the ships stay untouchable to its end.
  playersInvulnerable = 1;
  // 100 frames of run-on: the map and the stars keep moving while the tally is not yet shown.
  for (int n = 0; n < 100; ++n) {
    const int32_t start = tickCount;
    tileMap.scrollFrame();
    starFieldStep();
    waitFramePeriod(start, run.framePeriod);
  }
  if (player1 != nullptr) prepareTally(0);
  if (player2 != nullptr) prepareTally(1);
  // counter is 101 on the first frame, so medals count on the second frame (102) and every third
  // frame after.
  for (int32_t counter = 100;;) {
    ++counter;
    for (int p = 0; p < 2; ++p) {
      if ((p == 0 ? player1 : player2) == nullptr) continue;
      placeTally(p);
      if (counter % 3 == 0) countMedals(p);
    }
    const int32_t start = tickCount;
    tileMap.scrollFrame();
    starFieldStep();
    waitFramePeriod(start, run.framePeriod);
    // If no ship is left but a credit remains, player 1 rejoins and the tally goes on; with no
    // credit the loop ends at once.
    if (player1 == nullptr && player2 == nullptr) {
      if (credits == 0) break;
      // Nobody left but a credit is: player 1 continues to collect the clear.
      joinPlayer(run, 1, true);
      continue;
    }
    if (tallyDone()) break;
  }

  if (player1 != nullptr) removeTally(0);
  if (player2 != nullptr) removeTally(1);
  // The fly-out's fade target covers entries 1 up to 255, so entries 0 and 255 keep their colours.
  palette.fillTargetRange(1, 255, 10, 10, 63);
  takeControls();
  for (int voice = 5; voice < 8; ++voice) soundBank.playOn(kSoundWhoosh, voice);
  // Over 300 frames the scroll speeds up by one pixel every 10 frames, from 1 at n = 0 to 30 at n
  // = 299. The fade runs over the last 59 frames, n = 241 … 299.
  for (int32_t n = 0; n < 300; ++n) {
    const int32_t start = tickCount;
    tileMap.scrollFrameBy(n / 10 + 1);
    starFieldStep();
    if (n > 240) palette.fadeStep();
    if (player1 != nullptr) steerToward(*player1, cameraX + 80);
    if (player2 != nullptr) steerToward(*player2, cameraX + 176);
    waitFramePeriod(start, run.framePeriod);
  }
  // Then all 256 entries fade to black.
  palette.fillTargetRange(0, 256, 0, 0, 0);
  palette.fadeToTarget(0);
}

// The same two steps as the fly-out's end: a tint of entries 1 … 254, then every entry to black.
void gameOverSequence() {
  palette.fillTargetRange(1, 255, 63, 10, 10);
  palette.fadeToTarget(0);
  palette.fillTargetRange(0, 256, 0, 0, 0);
  palette.fadeToTarget(0);
}
