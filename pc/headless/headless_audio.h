// The headless host's audio: the mix rendered in virtual time into a WAV file.
#pragma once
#include <memory>

#include "pc/audio_output.h"
#include "pc/options.h"

namespace pc {

// An output that renders the mix up to the present whenever the game changes what plays, and
// at its end, into the capture file of the options (16-bit stereo at the audio rate). Without a
// capture file there is nobody to hear it: nullptr, and nothing is mixed.
std::unique_ptr<AudioOutput> makeHeadlessAudio(const HostOptions& options);

}  // namespace pc
