#include "engine/palette.h"
#include "engine/stage_flow.h"
#include "engine/stage_script.h"
#include "engine/tile_map.h"
#include "palettes/title_palette.h"
#include "pc/soundkit.h"
#include "title/title.h"

TitleRun titleRun;

void setGreyBackgroundPalette() {
  constexpr int16_t kTitleColours = 224;
  for (int16_t i = 0; i < 256; ++i) {
    const uint8_t* rgb = &kTitlePalette[static_cast<size_t>(i) * 3];
    if (i >= kTitleColours) {
      palette.setColor(i, rgb[0], rgb[1], rgb[2]);
      continue;
    }
    const int grey = (30 * rgb[0] + 59 * rgb[1] + 11 * rgb[2]) / 100 * 2 / 3;
    palette.setColor(i, static_cast<uint8_t>(grey), static_cast<uint8_t>(grey), static_cast<uint8_t>(grey));
  }
}

void runTitleFrame(bool spawn) {
  const int32_t start = tickCount;
  tileMap.scrollFrame();
  if (spawn) stageScript.spawnDue(stageProgress, kAttractSpawnLead, createAttractObject);
  waitFramePeriod(start, titleRun.framePeriod);
}

void keepTitleMusic() { keepDigitisedMusic(titleRun.config, kTitleMusicInterval); }

void applyFrameDelay() { titleRun.framePeriod = titleRun.config.frameDelay / titleRun.frameDelayDivisor; }
