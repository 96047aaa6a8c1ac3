#include "engine/sound_startup.h"

#include <cstdio>
#include <memory>
#include <new>

#include "engine/archive.h"
#include "engine/dos_memory.h"
#include "engine/midi_player.h"
#include "engine/sound_loaders.h"
#include "pc/machine.h"
#include "pc/soundkit.h"

int32_t musicSampleId = -1;
int32_t midiStarted = 0;

namespace {

constexpr int32_t kVoices = 8;
constexpr int32_t kMixRate = 8000;
constexpr int64_t kSetUpSongLimitSeconds = 5;  // the longest the start-up waits for the one-shot song

struct MidiBuffer {
  std::unique_ptr<uint8_t[]> bytes;
  size_t size = 0;
};

// What start-up began, for shutdown.
struct Started {
  bool kit = false;        // the mixer (a sound or a music device in use)
  bool tickTimer = false;  // the bare tick timer
  ModModule* module = nullptr;
  MidiBuffer midiBuffer;  // the looping song's copy, while it plays
};
Started started;

// A heap copy of the whole entry; no bytes when the entry is missing or no memory is left.
MidiBuffer copyEntry(const char* name) {
  const int32_t entry = openArchiveEntry(name);
  if (entry < 0) return {};
  const uint32_t size = archiveEntrySize(entry);
  MidiBuffer buffer{std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size ? size : 1]), size};
  if (!buffer.bytes) return {};
  seekArchiveEntry(entry, 0, 0);
  readArchiveEntry(buffer.bytes.get(), 1, size, entry);
  return buffer;
}

bool entryExists(const char* name) { return openArchiveEntry(name) >= 0; }

void startMixer(const SoundSettings& s, int32_t polled) {
  modStart(started.module, kVoices, kMixRate, s.config.sbPort, s.config.sbIrq, s.config.sbDma, polled);
  started.kit = true;
}

// The one-shot song, then the looping one. True when the looping one plays.
bool startMidiMusic(const SoundProgram& program, const SoundSettings& s) {
  const MidiSongPair& songs = s.config.musicDevice == 2 ? program.generalMidi : program.professional;
  if (entryExists(songs.once)) {
    midiLoopLimit = 1;
    setMidiVolume(0);
    const MidiBuffer once = copyEntry(songs.once);
    // Whatever it returns, this song is not the clock: it ends by itself, and its handler goes
    // with the stop below.
    if (once.bytes) startMidiSong(once.bytes.get(), once.size);
    // It ends within a second; a damaged one (a first delta of hours) must not hold the start-up,
    // in the window a black screen, for ever.
    const int64_t deadline = pc::now() + kSetUpSongLimitSeconds * pc::kNsPerSecond;
    while (midiPlaying && pc::now() < deadline) idle();
    if (midiPlaying)
      std::fprintf(stderr, "%s did not end within %d seconds; the start-up goes on without it\n", songs.once,
                   static_cast<int>(kSetUpSongLimitSeconds));
    stopMidiSong();
  }
  if (!entryExists(songs.looping)) return false;
  midiLoopLimit = program.loopLimit;
  setMidiVolume(s.musicVolume / 2);
  MidiBuffer looping = copyEntry(songs.looping);
  if (!looping.bytes || startMidiSong(looping.bytes.get(), looping.size) != 1) return false;
  started.midiBuffer = std::move(looping);
  return true;
}

}  // namespace

int32_t startSound(const SoundProgram& program, const SoundSettings& s, void (*beforeMusic)(), SoundBank& bank) {
  const bool sound = s.config.soundDevice == 1;
  const uint8_t music = s.config.musicDevice;
  musicSampleId = -1;
  midiStarted = 0;
  started = {};

  if (sound) {
    started.module = loadModule("null.mod");
    if (started.module)
      for (const char* name : program.effects) bank.load(name);
    if (music == 0) startMixer(s, 0);
  }

  if (beforeMusic) beforeMusic();

  if (music == 1) {
    const int32_t entry = openArchiveEntry(program.digitisedMusic);
    if (entry >= 0 && uint64_t{archiveEntrySize(entry)} + program.memoryMargin < queryFreeMemory())
      musicSampleId = bank.loadMusic(program.digitisedMusic);
    startMixer(s, 0);
    for (int32_t voice = 0; voice < 4; ++voice) bank.playOn(musicSampleId, voice);
  } else if (music >= 2) {
    if (startMidiMusic(program, s)) midiStarted = 1;
    // Polled only when the song's handler drives the mixer; otherwise the kit's own timer runs.
    startMixer(s, midiStarted);
  }

  for (int32_t voice = 0; voice < 4; ++voice) modSetVoiceVolume(voice, static_cast<uint8_t>(s.musicVolume / 4));
  for (int32_t voice = 4; voice < 8; ++voice) modSetVoiceVolume(voice, static_cast<uint8_t>(s.effectVolume / 4));

  if (music == 0 && !sound) {
    modInstallTickTimer();
    started.tickTimer = true;
  }
  return midiStarted ? program.framePeriodDivisor : 1;
}

void stopSound() {
  if (midiStarted) {
    stopMidiSong();
    started.midiBuffer = {};
    midiStarted = 0;
  }
  if (started.kit) modStop();
  if (started.tickTimer) modRemoveTickTimer();
  freeModule(started.module);
  started = {};
}
