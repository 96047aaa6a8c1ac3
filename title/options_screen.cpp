// The options screen: three rows (speed, effect volume, music volume), each a label over a
// slider bar with a knob. Effects are heard at the new volume at once, the music on leaving.
#include <algorithm>
#include <array>

#include "engine/midi_player.h"
#include "engine/object_list.h"
#include "frames/title.h"
#include "pc/soundkit.h"
#include "title/title.h"
#include "title/title_menu.h"
#include "title/title_screen.h"

namespace {

namespace tf = frames::title;

constexpr int32_t kRows = 3;
// Each row's label y; its bar and knob sit kBarDrop lower, so the bars are at 115, 150 and 185.
constexpr int32_t kRowY[kRows] = {100, 135, 170};
constexpr int32_t kBarDrop = 15;  // bar and knob below their label
const Frame* const kLabelFrames[kRows] = {&tf::label0, &tf::label1, &tf::label2};
const Frame* const kLabelLitFrames[kRows] = {&tf::label0Lit, &tf::label1Lit, &tf::label2Lit};
// The largest frame delay row 0 allows, and the divisor that turns a delay into a knob offset.
constexpr int32_t kSlowest = 25;
constexpr int32_t kLoudest = 255;
constexpr int32_t kVolumeStep = 3;
// Knobs are not in the slides, so on leaving they jump to this x, past the left edge, before the
// labels and bars slide out.
constexpr int32_t kKnobParked = -50;

// Row r's three objects are consecutive from r * 3: row 2 uses 6, 7 and 8.
GameObject& label(int32_t row) { return titleScreenObjects[static_cast<size_t>(row * 3)]; }
GameObject& bar(int32_t row) { return titleScreenObjects[static_cast<size_t>(row * 3 + 1)]; }
GameObject& knob(int32_t row) { return titleScreenObjects[static_cast<size_t>(row * 3 + 2)]; }
GameObject& highlight() { return titleScreenObjects[9]; }

// Label 0, bar 1 and label 2 come from the left, the others from the right; knobs start on
// their labels' sides.
int32_t labelSide(int32_t row) { return row == 1 ? 1 : -1; }
int32_t offScreen(int32_t side) { return side < 0 ? -40 : 360; }

// Each knob goes to x = 160 plus its offset, so it moves between 160 and 260: an effect volume of
// 128 gives 128 * 100 / 255 = 50 and x 210.
void placeKnobs(const Config& config) {
  for (int32_t row = 0; row < kRows; ++row)
    knob(row).setPosition(kScreenCentreX + knobOffset(config, row), kRowY[row] + kBarDrop);
}

void markRow(int32_t row) {
  highlight().setFrame(kLabelLitFrames[row]);
  highlight().setPosition(kScreenCentreX, kRowY[row]);
}

// Four consecutive voices from firstVoice each get a quarter of the 0 … 255 volume, so 255 gives
// 63 and 3 gives 0.
void setVoiceVolumes(int32_t firstVoice, int32_t volume) {
  for (int32_t voice = firstVoice; voice < firstVoice + 4; ++voice)
    modSetVoiceVolume(voice, static_cast<uint8_t>(volume / 4));
}

// Labels and bars take opposite sides in each row; knobs are left out, so they keep whatever
// position they hold during the slide.
void slideRows(const StageRun& run, bool in) {
  std::array<Slider, kRows * 2> images{};
  for (int32_t row = 0; row < kRows; ++row) {
    images[static_cast<size_t>(row * 2)] = {&label(row), labelSide(row)};
    images[static_cast<size_t>(row * 2 + 1)] = {&bar(row), -labelSide(row)};
  }
  slide(run, images, in);
}

}  // namespace

int32_t knobOffset(const Config& config, int32_t row) {
  switch (row) {
    case 0:
      // The delay is inverted so that faster shows further right: delay 25 gives 0, delay 10 gives
      // 15 * 100 / 25 = 60, and delay 0 gives 100.
      return (kSlowest - config.frameDelay) * 100 / kSlowest;
    case 1:
      return config.effectVolume * 100 / kLoudest;
    default:
      return config.musicVolume * 100 / kLoudest;
  }
}

void adjustOption(Config& config, int32_t row, int key) {
  if (key != menu_key::kLeft && key != menu_key::kRight) return;
  const bool left = key == menu_key::kLeft;
  if (row == 0) {
    // Left slows the game down: a longer delay.
    config.frameDelay = std::clamp(config.frameDelay + (left ? 1 : -1), 0, kSlowest);
    return;
  }
  int32_t& volume = row == 1 ? config.effectVolume : config.musicVolume;
  // Steps of 3 are clamped, so Right on 254 gives 255 and Left on 2 gives 0.
  volume = std::clamp(volume + (left ? -kVolumeStep : kVolumeStep), 0, kLoudest);
}

void runOptionsScreen(StageRun& run) {
  Config& config = run.config;
  // The screen starts at the stored speed, so the frames before any key already run at it.
  run.setFrameDelay(config.frameDelay);
  for (int32_t row = 0; row < kRows; ++row) {
    label(row).setFrame(kLabelFrames[row]);
    label(row).setPosition(offScreen(labelSide(row)), kRowY[row]);
    bar(row).setFrame(&tf::bar);
    bar(row).setPosition(offScreen(-labelSide(row)), kRowY[row] + kBarDrop);
    knob(row).setFrame(&tf::knob);
    knob(row).setPosition(offScreen(labelSide(row)), kRowY[row] + kBarDrop);
  }
  // The highlight waits past the left edge, outside the slide, until markRow moves it onto row 0.
  highlight().setFrame(kLabelLitFrames[0]);
  highlight().setPosition(offScreen(-1), kRowY[0]);
  // Knobs over bars, the highlight over everything.
  objectList.add(&highlight());
  for (int32_t row = 0; row < kRows; ++row) objectList.add(&knob(row));
  for (int32_t row = 0; row < kRows; ++row) objectList.add(&bar(row));
  for (int32_t row = 0; row < kRows; ++row) objectList.add(&label(row));
  slideRows(run, true);

  markRow(0);
  placeKnobs(config);
  HighlightPulse pulse;
  int32_t row = 0;
  bool leaving = false;
  while (!leaving) {
    pulse.run();
    if (const int key = readMenuKey(); key >= 0) {
      playMenuSound(kMenuKeySound);
      if (key == menu_key::kEsc) {
        // The music volume is applied only on Esc: voices 0 to 3 at a quarter and MIDI at half, so
        // 255 gives 127.
        setVoiceVolumes(0, config.musicVolume);
        setMidiVolume(config.musicVolume / 2);
        leaving = true;
      } else if (key == menu_key::kUp || key == menu_key::kDown) {
        row = menuMove(row, key, kRows - 1);
        pulse.level = 40;
      } else {
        adjustOption(config, row, key);
        // Effect volume takes hold at once on voices 4 to 7, so the next click is heard at it.
        if (row == 1) setVoiceVolumes(4, config.effectVolume);
      }
      // After every key, Esc included, the delay, highlight and knobs are refreshed from the
      // config.
      run.setFrameDelay(config.frameDelay);
      markRow(row);
      placeKnobs(config);
    }
    // Each pass still runs a full title frame, so the attract stage keeps scrolling and spawning
    // behind the options.
    runTitleFrame(run);
    keepTitleMusic(run);
  }

  objectList.remove(&highlight());
  for (int32_t r = 0; r < kRows; ++r) knob(r).setPosition(kKnobParked, knob(r).y);
  slideRows(run, false);
  // Objects are unlisted only after the slide out, so they stay drawn while they leave.
  for (int32_t r = 0; r < kRows; ++r) objectList.remove(&knob(r));
  for (int32_t r = 0; r < kRows; ++r) objectList.remove(&bar(r));
  for (int32_t r = 0; r < kRows; ++r) objectList.remove(&label(r));
}
