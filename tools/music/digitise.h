// The digitised version of a song, for a Sound Blaster without MIDI: the looping song played
// through the synthesiser, low-passed and brought down to 8000 Hz, 8-bit unsigned mono, its
// loudest sample at full scale.
//
// The game restarts it every `restartTicks` ticks of the sound kit's timer and plays it at
// 3579364 / 447 Hz, so one restart interval holds restartTicks x 2125 / 1193182 x 3579364 / 447
// samples, and the song is stretched or squeezed (by about 1 % at most) to fill them with its
// whole bars: each restart falls on the first downbeat. It is the song's second pass, so the
// sound that rings over from its end into its start is there too, as when the MIDI song loops.
//
// The first pass is longer than the others: the program starts the song during its start-up
// and its main loop counts the interval from its own start. So the sample goes on past the
// interval with the song's own next bars, until the start-up is covered too, and ends on a bar
// line; the later restarts cut it at the interval, on the downbeat.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/midi_synth.h"
#include "tools/music/song_compiler.h"

// The synthesiser's rate: four times the rate the sample plays at, so it is low-passed and
// taken one sample in four.
constexpr int kOversampling = 4;
double digitisedSynthRate();

// Samples that last `ticks` ticks of the sound kit's timer: from one restart to the next for
// the restart interval.
size_t digitisedSamples(int ticks);

// The length rule every digitised song keeps: it lasts at least its restart interval plus the
// program's start-up (from starting the song to its main loop's first check of it), so that the
// first pass never falls silent before the first restart.
bool coversFirstPass(size_t samples, int restartTicks, int startupTicks);

// The sample's length: the restart interval of `bars` bars, then as many of the song's next
// bars as the start-up needs.
size_t digitisedLength(int restartTicks, int startupTicks, int bars);

// The 8-bit samples, `length` of them, the song's passes each `loopSamples` long, made with
// `synth` (running at `digitisedSynthRate`); false with the reason when the synthesiser gave
// nothing to hear.
bool digitiseSong(const CompiledSong& setup, const CompiledSong& song, pc::MidiSynth& synth, size_t loopSamples,
                  size_t length, std::vector<uint8_t>& out, std::string& why);
