/*
 * Greys the stage colours under the title's own and runs one title frame: a tile scroll, the due
 * spawns when asked, then a wait for the run's frame period timed from the frame's first tick.
 */
#include "engine/palette.h"
#include "engine/stage_flow.h"
#include "engine/stage_script.h"
#include "engine/tile_map.h"
#include "palettes/title_palette.h"
#include "pc/soundkit.h"
#include "title/title.h"

uint8_t titleGrey(uint8_t r, uint8_t g, uint8_t b) {
  // The weights 30, 59 and 11 sum to 100, so white gives 255, then 255 * 2 / 3 = 170; the integer
  // divisions happen in that order.
  return static_cast<uint8_t>((30 * r + 59 * g + 11 * b) / 100 * 2 / 3);
}

void setGreyBackgroundPalette() {
  constexpr int16_t kTitleColours = 224;
  for (int16_t i = 0; i < 256; ++i) {
    const uint8_t* rgb = &kTitlePalette[static_cast<size_t>(i) * 3];
    if (i >= kTitleColours) {
      palette.setColor(i, rgb[0], rgb[1], rgb[2]);
      continue;
    }
    const uint8_t grey = titleGrey(rgb[0], rgb[1], rgb[2]);
    palette.setColor(i, grey, grey, grey);
  }
}

void runTitleFrame(const StageRun& run, bool spawn) {
  const int32_t start = tickCount;
  tileMap.scrollFrame();
  const StageSpawning& spawning = run.program.spawning;
  if (spawn) stageScript.spawnDue(stageProgress, spawning.lead, spawning.create);
  waitFramePeriod(start, run.framePeriod);
}

void keepTitleMusic(const StageRun& run) { keepDigitisedMusic(run.config, kTitleMusicInterval); }
