// The digitised version of a song, for a Sound Blaster without MIDI: the looping song played
// through the synthesiser, low-passed and brought down to 8000 Hz, 8-bit unsigned mono, its
// loudest sample at full scale.
//
// The game restarts it every `restartTicks` ticks of the sound kit's timer and plays it at
// 3579364 / 447 Hz, so it holds restartTicks x 2125 / 1193182 x 3579364 / 447 samples, and the
// song is stretched (by well under 1 %) to fill them with its whole bars: each restart falls
// on the first downbeat. It is the song's second pass, so the sound that rings over from its
// end into its start is there too, as when the MIDI song loops.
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

// Samples the digitised song must hold to last from one restart to the next.
size_t digitisedSamples(int restartTicks);

// The 8-bit samples, made with `synth` (running at `digitisedSynthRate`); false with the reason
// when the synthesiser gave nothing to hear.
bool digitiseSong(const CompiledSong& setup, const CompiledSong& song, pc::MidiSynth& synth, size_t samples,
                  std::vector<uint8_t>& out, std::string& why);
