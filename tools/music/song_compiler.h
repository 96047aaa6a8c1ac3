// From a score to the game's Standard MIDI Files: the looping song and the one-shot song that
// sets the synthesiser up, each in the General MIDI arrangement and the "_p" one.
//
// The rules every song keeps: type 0 or 1, at most 16 tracks, the division's top bit clear, an
// End of Track in every track, every note ended before it (a loop restart sends no notes-off),
// channel levels through controller 7 (which the game scales by its music volume), no
// master-volume message, and one tempo, at tick 0 of the first track.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/music/score.h"

// Once the looping song plays, `tickCount` counts MIDI ticks and the program divides its frame
// period by the score's `timer` (stage 2 by 3, stage 6 by 2), so a MIDI tick must last that many
// ticks of the sound kit's timer (divisor 2125): `Score::songTimerDivisor`.

// The tempo whose timer divisor at `division`, by the game's player's own rule
// (`midiTempoDivisor`), comes nearest `timerDivisor` (the smallest of those that reach it
// exactly).
uint32_t tempoForDivision(int division, int32_t timerDivisor);

struct SongEvent {
  int64_t tick;
  int order;  // at the same tick: 0 notes off, 1 programs and controllers, 2 notes on
  std::vector<uint8_t> bytes;
};

struct CompiledSong {
  int division = 0;
  uint32_t tempo = 0;
  int64_t endTick = 0;                         // every track's End of Track
  std::vector<std::vector<SongEvent>> tracks;  // track 0 holds the tempo and, here, no events
};

enum class Arrangement { generalMidi, professional };

// The looping song: track 0 the tempo, then a track per part: its program and controllers at
// tick 0, its notes. The End of Track comes one tick before the last bar ends, so that the
// player, which starts over on the tick after it, repeats the song every `songTicks` ticks.
CompiledSong compileSong(const Score& score, Arrangement arrangement);
// The one-shot song: General MIDI System On, then each part's program and controllers, no
// notes, and its end a fifth of a second later.
CompiledSong compileSetupSong(const Score& score, Arrangement arrangement);

std::vector<uint8_t> encodeSmf(const CompiledSong& song);

// The file names of the four songs of a score: st2.mid, st2m.mid, st2_p.mid, st2m_p.mid.
std::string songFileName(const Score& score, bool setup, Arrangement arrangement);
