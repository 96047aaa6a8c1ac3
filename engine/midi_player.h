// The Standard MIDI File player. It takes a whole file image in memory, parses its header and
// up to 16 tracks, and then runs entirely inside its own timer interrupt: the timer fires once
// per MIDI tick at the song's tempo and each interrupt sends the events that have come due
// through the MPU-401. The same interrupt keeps `tickCount` running (one count per MIDI tick),
// polls the sound kit, and passes interrupts on to the BIOS clock at its own 18.2 Hz.
//
// Every length in the file is bounded by the file: a track ends at its chunk's end or the
// file's, whichever comes first, and reaching it ends the track as its End of Track would.
#pragma once
#include <cstddef>
#include <cstdint>

#include "formats/midi_file.h"

extern MidiSong midiSong;
extern MidiTrack midiTracks[kMidiTracks];
extern int32_t midiPlaying;     // 1 while a song plays
extern int32_t midiLoopLimit;   // plays of a song in all
extern int32_t midiPlayCount;   // plays begun so far
extern MidiSong midiSongStart;  // the state right after parsing, for starting over
extern MidiTrack midiTracksStart[kMidiTracks];
extern int32_t midiTempoPercent;
extern int32_t midiBaseDivisor;
extern int32_t midiChainAccumulator;

// 1 started; -4 no MPU-401 answers; -5 the file does not parse (too short for its header, no
// "MThd", division 0 or SMPTE timing, a track chunk outside the file or not "MTrk"). The caller
// keeps the image alive until `stopMidiSong`. A song already playing is stopped first.
int32_t startMidiSong(const uint8_t* data, size_t size);
// Stops the song and gives back the timer: divisor 65536 and the handler that was there before.
// At a song's natural end its notes fall silent and `midiPlaying` becomes 0, but its handler
// stays installed, ticking at the song's rate, so the game never loses its clock; this call
// removes it. Nothing happens when no handler is installed.
void stopMidiSong();
// Master volume in percent; every channel's volume is sent again, scaled.
void setMidiVolume(int32_t percent);

// The timer: 0 and anything above 65536 is 65536; a divisor under 100 (a tick shorter than
// 84 us, which only a broken file asks for) is 100.
void setMidiTickDivisor(int32_t divisor);
void setMidiTempo(int32_t microseconds);
void setMidiTempoPercent(int32_t percent);
void programMidiTimer(int32_t divisor);

// The parts that run inside the interrupt, for tests and the fuzz target (the file itself is
// read by parseMidiFile).
void midiTick();
void midiTimerIsr();
