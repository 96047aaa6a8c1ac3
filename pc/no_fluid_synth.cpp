// Linked instead of the FluidSynth synthesiser when the build has none: MIDI music is silent,
// and the MPU-401 still answers, so the game keeps its speed.
#include "pc/midi_synth.h"

namespace pc {
std::unique_ptr<MidiSynth> makeFluidSynth(double, const std::string&, std::string& why) {
  why = "this build has no FluidSynth";
  return nullptr;
}
}  // namespace pc
