#include "pc/sdl/sdl_audio.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>

#include "pc/machine.h"
#include "pc/options.h"

namespace pc::sdl {
namespace {

class SdlAudio final : public AudioOutput {
 public:
  SdlAudio() = default;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio() override {
    if (device_) SDL_CloseAudioDevice(device_);  // waits for a callback in progress
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Heard as clicks or gaps: the one thing the player can do about it is a larger buffer.
    if (const int64_t dry = underruns(); dry > 0) {
      std::fprintf(stderr,
                   "pelk: the sound ran dry %lld time%s: PELK_AUDIO_BUFFER=%d frames is short for this machine\n",
                   static_cast<long long>(dry), dry == 1 ? "" : "s", frames_);
    }
  }

  // The device as granted; its callback starts only after this, when it is unpaused.
  void opened(SDL_AudioDeviceID device, const SDL_AudioSpec& have) {
    device_ = device;
    rate_ = have.freq;
    frames_ = have.samples;
    SDL_PauseAudioDevice(device_, 0);
  }

  int rate() const override { return rate_; }
  int bufferFrames() const override { return frames_; }
  void lock() override { SDL_LockAudioDevice(device_); }
  void unlock() override { SDL_UnlockAudioDevice(device_); }
  // SDL plays one buffer while the callback fills the next, so a frame is heard one buffer after
  // its place in the stream. SDL 2 reports nothing the device itself holds beyond that.
  int64_t queuedNs() const override { return bufferNs(); }
  int64_t underruns() const override { return underruns_.load(std::memory_order_relaxed); }

  static void callback(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    const int frames = bytes / 4;
    const int64_t first = audio->clock_.next(frames, audio->rate_, reachedNow());
    audio->dry_.callback(hostClock(), audio->bufferNs());
    audio->underruns_.store(audio->dry_.count(), std::memory_order_relaxed);
    renderAudio(reinterpret_cast<int16_t*>(stream), frames, audio->rate_, first);
  }

 private:
  int64_t bufferNs() const { return rate_ > 0 ? int64_t{frames_} * kNsPerSecond / rate_ : 0; }

  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;
  int frames_ = 0;
  StreamClock clock_;  // only the callback uses it
  UnderrunCount dry_;  // the same
  std::atomic<int64_t> underruns_{0};
};

}  // namespace

std::unique_ptr<AudioOutput> openAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "pelk: no sound can be played here (%s); playing silently\n", SDL_GetError());
    return nullptr;
  }
  auto output = std::make_unique<SdlAudio>();
  SDL_AudioSpec want{};
  want.freq = hostOptions().audioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(hostOptions().audioBuffer);
  want.callback = SdlAudio::callback;
  want.userdata = output.get();
  SDL_AudioSpec have{};
  // The mix is made at whatever rate the device runs, so SDL need not convert it; the buffer
  // stays as asked, since a larger one is heard as lag.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    std::fprintf(stderr, "pelk: no sound device can be opened (%s); playing silently\n", SDL_GetError());
    return nullptr;  // the output's end quits the audio part of SDL again
  }
  output->opened(device, have);
  return output;
}

}  // namespace pc::sdl
