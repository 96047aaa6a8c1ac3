// The General MIDI synthesiser behind the MPU-401, seen through one narrow interface. The
// FluidSynth one lives in pc/sdl/, where its headers stay; the music generator renders the
// digitised songs through the same one.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pc {

class MidiSynth {
 public:
  virtual ~MidiSynth() = default;
  // One whole message: a channel message of two or three bytes, or a system-exclusive message
  // from F0 to F7.
  virtual void send(std::span<const uint8_t> message) = 0;
  // The next `frames` frames, replacing what the two buffers held; full scale is 1.
  virtual void render(float* left, float* right, int frames) = 0;
};

// FluidSynth at `rate` frames a second playing `soundFont`; nullptr, with the reason in `why`,
// when it cannot be made or the build has no FluidSynth.
std::unique_ptr<MidiSynth> makeFluidSynth(double rate, const std::string& soundFont, std::string& why);

// Where Debian installs General MIDI SoundFonts, in the order they are preferred.
const std::vector<std::string>& debianSoundFonts();

// The SoundFont to play with: `setting` when it names a readable file, else the first of
// `standard` that is readable; empty when none is.
std::string findSoundFont(const std::string& setting, const std::vector<std::string>& standard = debianSoundFonts());

}  // namespace pc
