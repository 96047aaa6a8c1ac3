// Sound and music start-up and shutdown, one pair for every program, each program describing
// what it plays in a constant record: its effects, its digitised song, its pair of MIDI songs.
//
// Exactly one handler advances `tickCount` from start-up to shutdown: the sound kit's timer
// (the mixer's, or the bare tick timer when there is neither sound nor music), or the looping
// MIDI song's. The one-shot MIDI song that start-up waits for never counts as the looping one,
// and a looping song that does not start leaves the mixer on its own timer.
#pragma once
#include <cstdint>
#include <span>

#include "engine/config.h"
#include "engine/sound_bank.h"

struct MidiSongPair {
  const char* once;     // played once at master volume 0 while start-up waits: sets the synth up
  const char* looping;  // the program's song
};

struct SoundProgram {
  std::span<const char* const> effects;  // in sound-id order
  const char* digitisedMusic;            // music device 1
  uint32_t memoryMargin;                 // loaded only when its size plus this is below the free memory
  MidiSongPair generalMidi;              // music device 2
  MidiSongPair professional;             // music device 3 ("OKSORI professional") and above
  int32_t loopLimit;                     // plays of the looping song
  int32_t framePeriodDivisor;            // frames count MIDI ticks once the looping song plays
};

struct SoundSettings {
  const Config& config;  // devices and the Sound Blaster's port, IRQ and DMA
  int32_t effectVolume;  // 0-255
  int32_t musicVolume;   // 0-255
};

// The sound id of the digitised music, as the bank gave it; -1 when none was loaded.
extern int32_t musicSampleId;
// The looping MIDI song plays (its handler is the clock).
extern int32_t midiStarted;

// Loads the effects and starts the mixer when there is no music; runs `beforeMusic` (the
// programs fade the screen they inherited here); starts the music: the digitised song on voices
// 0-3, or the MIDI pair; sets the voice volumes; and starts the bare tick timer when there is
// neither sound nor music. A sound device other than 1 counts as none.
// Returns what the frame delay is divided by to give the frame period in ticks: the program's
// framePeriodDivisor when the looping MIDI song started (its handler ticks faster), else 1.
[[nodiscard]] int32_t startSound(const SoundProgram& program, const SoundSettings& settings,
                                 void (*beforeMusic)() = nullptr, SoundBank& bank = soundBank);
// The frame period in ticks for a frame delay, by the divisor startSound gave.
constexpr int32_t framePeriodFor(int32_t frameDelay, int32_t divisor) { return frameDelay / divisor; }
// Stops the MIDI song and frees its copy, then stops the mixer or removes the bare tick timer:
// the timer is back at divisor 65536 with the BIOS handler. Harmless twice.
void stopSound();
