// The SDL host's audio device: one playback stream, one callback that mixes everything the PC
// plays, a small buffer so an effect sounds within a frame of the game asking for it.
#pragma once
#include <memory>

#include "pc/audio_output.h"

namespace pc::sdl {

// The default device at the host options' rate (or the device's own, which the mix then
// follows) and buffer. nullptr, after one line on stderr, when there is no device: the game
// plays on silently.
std::unique_ptr<AudioOutput> openAudio();

}  // namespace pc::sdl
