// Where the MPU-401's MIDI bytes go. Each byte arrives with the due time of the timer
// interrupt that sent it, not the moment it ran, so the music keeps the song's own timing
// however late the game thread reached its poll point. The bytes become whole messages that
// go to the trace, to the recorder (a Standard MIDI File named by the host options) and to the
// synthesiser, which renders them inside the one audio callback, each at its due sample plus
// one constant delay of a buffer. Without a synthesiser (no audio output, no FluidSynth, no
// SoundFont) the messages go nowhere else: the device still answers, so the game keeps its speed.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "pc/midi_synth.h"

namespace pc {

// A byte the game wrote to the MPU-401's data port in UART mode.
void midiByte(uint8_t value, int64_t dueNs);
// The MPU-401 entered UART mode: music is coming, so the audio output opens and the
// synthesiser is made, once a run (one line on stderr when there can be none).
void prepareMidiSynth();

// The synthesiser's part of `renderAudio`: adds `frames` frames, the first of which plays at
// PC time `firstFrameNs`, into the 32-bit sum; the messages due in them are played between
// slices at their own frames.
void mixMidi(int32_t* stereo, int frames, int rate, int64_t firstFrameNs);

// Tests: a synthesiser of their own in place of FluidSynth, with the delay by which messages
// follow their due time.
void installMidiSynthForTest(std::unique_ptr<MidiSynth> synth, int64_t delayNs);

// Whole messages as the recorder keeps them.
struct TimedMidiMessage {
  int64_t dueNs;
  std::vector<uint8_t> bytes;
};
// The recording as a Standard MIDI File: type 0, 500 ticks a quarter at 500000 us (a tick is
// a millisecond), times counted from power-on.
std::vector<uint8_t> encodeMidiRecording(const std::vector<TimedMidiMessage>& messages);

// Power-on: no synthesiser, nothing queued or recorded.
void initMidiOut();
// The audio output was closed or reset: the synthesiser went with it.
void dropMidiSynth();

}  // namespace pc
