/*
 * Runs the end sequences from the program's record. The clear runs 100 frames with the ships
 * invulnerable, then counts medals until tallyDone. It then tints the fly-out blue, takes the
 * controls and steers the ships to their spots while the palette fades, ending in black. Game over
 * fades to the red tint and then to black. Every clear frame goes through clearFrame, which paces
 * it to the run's frame period.
 */
#include "stage/end_sequences.h"

#include "engine/back_buffer.h"
#include "engine/credits.h"
#include "engine/palette.h"
#include "engine/sound_bank.h"
#include "engine/stage_flow.h"
#include "pc/soundkit.h"
#include "player/player.h"
#include "stage/joins.h"
#include "stage/stage_sounds.h"
#include "stage/tally.h"

namespace {

constexpr int kRunOnFrames = 100;

// One paced frame of the clear sequence: the program's scroll and its own addition (stage 2's
// star field), then `more`.
template <class Scroll, class More>
void clearFrame(const StageRun& run, Scroll scroll, More more) {
  // Read before the frame's work, so that work's own time counts toward the period instead of
  // being added to it.
  const int32_t start = tickCount;
  scroll();
  if (run.program.clearFrameExtra != nullptr) run.program.clearFrameExtra();
  more();
  waitFramePeriod(start, run.framePeriod);
}

void flyOutScroll(const StageProgram& program, int32_t n) {
  const FlyOut& flyOut = program.flyOut;
  // Frame n scrolls n / speedUpEvery + 1 lines: with 10, frames 0-9 scroll 1 line and frames 10-19
  // scroll 2. Stage 6's 0 takes the one-line scroll.
  if (flyOut.speedUpEvery > 0 && program.frames.scrollBy != nullptr)
    program.frames.scrollBy(n / flyOut.speedUpEvery + 1);
  else
    program.frames.scroll();
}

void tint(const StageProgram& program, uint8_t r, uint8_t g, uint8_t b) {
  palette.fillTargetRange(program.fades.tintFirst, program.fades.tintEnd, r, g, b);
}

void fadeToBlack(const StageProgram& program) {
  palette.fillTargetRange(0, 256, 0, 0, 0);
  palette.fadeToTarget(program.fades.fadeWait);
}

}  // namespace

void countMedals(int p) {
  countTallyMedals(p);
  soundBank.playOn(kSoundTallyTick, 6 + p);
}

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

void stageClearSequence(StageRun& run) {
  const StageProgram& program = run.program;
  const auto scroll = program.frames.scroll;
  playersInvulnerable = 1;
  for (int n = 0; n < kRunOnFrames; ++n) clearFrame(run, scroll, [] {});

  if (player1 != nullptr) prepareTally(0);
  if (player2 != nullptr) prepareTally(1);
  // The counter continues from the run-on's 100 and is raised before the test. The first count
  // therefore falls on 102, then 105, 108, and so on.
  for (int32_t counter = kRunOnFrames;;) {
    ++counter;
    for (int p = 0; p < 2; ++p) {
      if ((p == 0 ? player1 : player2) == nullptr) continue;
      placeTally(p);
      if (counter % 3 == 0) countMedals(p);
    }
    clearFrame(run, scroll, [] {});
    // Checked before tallyDone, which returns false when no player is present; without this test
    // the loop would never end once both ships were gone.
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
  tint(program, 10, 10, 63);
  takeControls(run);
  for (int voice = 5; voice < 8; ++voice) soundBank.playOn(kSoundWhoosh, voice);
  for (int32_t n = 0; n < program.flyOut.frames; ++n)
    clearFrame(
        run, [&program, n] { flyOutScroll(program, n); },
        [&program, n] {
          if (n >= program.flyOut.firstFadeFrame) palette.fadeStep();
          if (player1 != nullptr) steerToward(*player1, cameraX + 80);
          if (player2 != nullptr) steerToward(*player2, cameraX + 176);
        });
  fadeToBlack(program);
}

void gameOverSequence(const StageRun& run) {
  tint(run.program, 63, 10, 10);
  palette.fadeToTarget(run.program.fades.fadeWait);
  fadeToBlack(run.program);
}
