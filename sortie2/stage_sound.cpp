#include "sortie2/stage_sound.h"

#include "engine/archive.h"
#include "engine/sound_bank.h"
#include "engine/sound_loaders.h"
#include "engine/stage_effects.h"
#include "engine/stage_flow.h"
#include "pc/soundkit.h"

namespace {

ModModule* mixerModule = nullptr;

}  // namespace

void startStageSoundAndMusic(const Config& config, const StageArguments& arguments, int32_t& framePeriod) {
  const bool sound = config.soundDevice == 1;
  if (sound) {
    mixerModule = loadModule("null.mod");
    if (mixerModule != nullptr)
      for (const char* name : kStageEffects) soundBank.load(name);
  }
  // The mixer starts whether or not its module loaded: it is the clock that paces the game.
  if (sound && config.musicDevice == 0)
    modStart(mixerModule, 8, 8000, config.sbPort, config.sbIrq, config.sbDma, 0);

  fadeShownColoursToBlack();

  if (config.musicDevice != 0) {
    // The music plays under the id the bank gave it; none loaded, nothing plays.
    musicSampleId = -1;
    if (config.musicDevice == 1) {
      const int32_t entry = openArchiveEntry("st2_8k.wav");
      if (entry >= 0 && static_cast<int64_t>(archiveEntrySize(entry)) + 100000 < queryFreeMemory())
        musicSampleId = soundBank.loadMusic("st2_8k.wav");
    }
    // No MIDI player yet: a General MIDI choice plays no song, and the mixer keeps the clock.
    modStart(mixerModule, 8, 8000, config.sbPort, config.sbIrq, config.sbDma, midiStarted ? 1 : 0);
    if (config.musicDevice == 1) {
      for (int voice = 0; voice < 4; ++voice) soundBank.playOn(musicSampleId, voice);
    }
  }
  for (int voice = 0; voice < 4; ++voice) modSetVoiceVolume(voice, arguments.musicVolume / 4);
  for (int voice = 4; voice < 8; ++voice) modSetVoiceVolume(voice, arguments.effectVolume / 4);
  if (config.musicDevice == 0 && !sound) modInstallTickTimer();
  (void)framePeriod;
}

void stopStageSoundAndMusic(const Config& config) {
  if (config.musicDevice != 0 || config.soundDevice == 1)
    modStop();
  else
    modRemoveTickTimer();
  freeModule(mixerModule);
  mixerModule = nullptr;
}

void keepDigitisedMusic(const Config& config, int32_t interval) {
  const auto since = static_cast<int32_t>(static_cast<uint32_t>(tickCount) - static_cast<uint32_t>(musicStartTick));
  if (config.musicDevice != 1 || since <= interval) return;
  for (int voice = 0; voice < 4; ++voice) soundBank.playOn(musicSampleId, voice);
  musicStartTick = tickCount;
}
