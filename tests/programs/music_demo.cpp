// Starts sound and music as the stage-2 program does, runs frames at its usual period for a
// while, and shuts them down again: the music of stage 2 on whichever device is asked for.
//
//   music_demo [music device 0-3] [sound device] [seconds]    (default: 2 1 10)
//   music_demo play <file.mid>                                 plays a Standard MIDI File once
//
// Every frame leaves a line "frame <tickCount>" in the trace. In a window the music is heard:
//
//   build/dev/tests/programs/music_demo 2 1 60     (General MIDI through FluidSynth)
//   build/dev/tests/programs/music_demo 1 1 60     (the digitised song)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/archive.h"
#include "engine/midi_player.h"
#include "engine/sound_startup.h"
#include "engine/stage_flow.h"
#include "pc/machine.h"
#include "pc/soundkit.h"
#include "pc/trace.h"
#include "stage/stage_sounds.h"

namespace {

constexpr int32_t kMusicVolume = 127;
constexpr int32_t kEffectVolume = 200;
constexpr int32_t kFramePeriod = 15;
constexpr int32_t kDigitisedRestart = 32480;  // ticks of the kit's timer, as the stage loop restarts it
constexpr double kKitTicksPerSecond = 1193182.0 / 2125;

// Stage 2's music after stage 2's effects, so the digitised song gets the stage's id. The demo
// links the engine alone: it takes the effect list (a header of constants), not the stage layer.
constexpr SoundProgram kDemoSound{.effects = kStageEffects,
                                  .digitisedMusic = "st2_8k.wav",
                                  .memoryMargin = 100000,
                                  .generalMidi = {"st2m.mid", "st2.mid"},
                                  .professional = {"st2m_p.mid", "st2_p.mid"},
                                  .loopLimit = 65535,
                                  .framePeriodDivisor = 3};

int playFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> song((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  midiLoopLimit = 1;
  const int32_t result = startMidiSong(song.data(), song.size());
  std::printf("start %d\n", result);
  while (midiPlaying) idle();
  stopMidiSong();
  return result == 1 ? 0 : 1;
}

}  // namespace

int programMain(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "play") return playFile(argv[2]);
  Config config;
  config.musicDevice = static_cast<uint8_t>(argc > 1 ? std::atoi(argv[1]) : 2);
  config.soundDevice = static_cast<uint8_t>(argc > 2 ? std::atoi(argv[2]) : 1);
  const double seconds = argc > 3 ? std::atof(argv[3]) : 10;
  if (!openArchive("tavrel.res")) {
    std::fprintf(stderr, "music_demo: %s\n", archiveFailure().c_str());
    return 1;
  }
  const int32_t framePeriod =
      framePeriodFor(kFramePeriod, startSound(kDemoSound, {config, kEffectVolume, kMusicVolume}));
  std::printf("frame period %d, MIDI %s, digitised music id %d\n", framePeriod, midiStarted ? "playing" : "not playing",
              musicSampleId);

  // Frames until the time is up, counted in frames of the kit's rate so every device runs as long.
  const auto frames = static_cast<int64_t>(seconds * kKitTicksPerSecond / kFramePeriod);
  musicStartTick = tickCount;
  for (int64_t frame = 0; frame < frames; ++frame) {
    const int32_t start = tickCount;
    if (pc::tracing()) pc::traceLine("frame " + std::to_string(start));
    keepDigitisedMusic(config, kDigitisedRestart);
    while (tickCount - start < framePeriod) idle();
  }
  stopSound();
  closeArchive();
  return 0;
}
