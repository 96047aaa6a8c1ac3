// The sound kit's mixer: eight voices of signed 8-bit samples, each played once at the rate its
// period gives (3579364 / period Hz), scaled by its voice and sample volumes and summed into the
// audio output's frames. The card's DMA and the kit's own mixing interrupt are the host's audio
// callback here.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>

#include "pc/audio_output.h"
#include "pc/machine.h"
#include "pc/sound_blaster.h"
#include "pc/soundkit.h"
#include "pc/soundkit_probe.h"
#include "pc/trace.h"
#include "pc/wide.h"

namespace {

constexpr int kVoices = 8;
constexpr uint64_t kPeriodClock = 3579364;  // the Amiga's clock, to which MOD periods are counted
constexpr int32_t kFullVolume = 64;
constexpr int32_t kStartVolume = 63;
// One voice at full gain peaks at 128 x 64 = 8192: four music voices playing the same sample
// in phase reach exactly full scale, so the digitised music is never clipped by itself.
constexpr int kOutputShift = 6;

struct Voice {
  const int8_t* data = nullptr;  // null: silent
  uint32_t length = 0;
  uint64_t position = 0;  // in samples, 32.32 fixed point
  uint32_t period = 0;
  int32_t sampleVolume = 0;
  int32_t volume = kStartVolume;
};

// What the game did to a voice, heard from its own moment of the PC's clock: the real-time host
// runs the PC a few milliseconds ahead of the audio at times, and a sample must start, and a
// volume change, at the frame of the moment the game made it, not at the next callback.
struct VoiceChange {
  int64_t atNs = 0;
  int32_t voice = 0;
  bool start = false;  // a sample starts; else the voice's volume changes
  const int8_t* data = nullptr;
  uint32_t length = 0;
  uint32_t period = 0;
  int32_t volume = 0;  // the sample's volume for a start, else the voice's
};
// Changes waiting for their frame. Far more than a callback's worth; when no callback comes to
// take them (no device, or a stalled one), the oldest are made at once instead of piling up.
constexpr size_t kMostWaiting = 64;

struct Kit {
  bool started = false;  // the card answered: voices are mixed
  bool running = false;  // between modStart and modStop, whatever the card said
  bool ownTimer = false;
  ModModule* module = nullptr;
  int voices = kVoices;
  Voice voice[kVoices];
  std::deque<VoiceChange> waiting;  // in the order made
  pc::SoundKitProbe probe;
};

Kit& kit() {
  static auto* k = new Kit;
  return *k;
}

bool validVoice(int32_t voice) { return voice >= 0 && voice < kVoices; }

void silenceVoices(Kit& k) {
  for (Voice& v : k.voice) {
    v.data = nullptr;
    v.length = 0;
  }
  k.waiting.clear();
}

// Makes a change on its voice; `heardAt` is the PC time its first frame is mixed, for the probe.
void makeChange(Kit& k, const VoiceChange& c, int64_t heardAt) {
  Voice& v = k.voice[c.voice];
  if (!c.start) {
    v.volume = c.volume;
    return;
  }
  // A period of 0 has no rate: such a record plays nothing rather than divide by it.
  v.data = c.period ? c.data : nullptr;
  v.length = c.length;
  v.period = c.period;
  v.sampleVolume = c.volume;
  v.position = 0;
  if (k.probe.startedAt == c.atNs && k.probe.firstMixedAt < 0) k.probe.firstMixedAt = heardAt;
}

// Called under the audio lock.
void addChange(Kit& k, const VoiceChange& c) {
  if (k.waiting.size() >= kMostWaiting) {
    makeChange(k, k.waiting.front(), pc::now());
    k.waiting.pop_front();
  }
  k.waiting.push_back(c);
}

// Mixes every voice into `frames` frames of the sum.
void mixVoices(Kit& k, int32_t* stereo, int frames, int rate) {
  for (int n = 0; n < k.voices; ++n) {
    Voice& v = k.voice[n];
    if (!v.data) continue;
    const uint64_t step = (kPeriodClock << 32) / (uint64_t{v.period} * static_cast<uint64_t>(rate));
    const int64_t gain = int64_t{v.volume} * v.sampleVolume;  // 0-4096, 4096 is 1
    for (int f = 0; f < frames; ++f) {
      const uint64_t index = v.position >> 32;
      if (index >= v.length) {
        v.data = nullptr;  // played once: the voice falls silent
        break;
      }
      // Straight lines between the 8 kHz samples: no staircase of images above them.
      const int64_t a = v.data[index];
      const int64_t b = index + 1 < v.length ? v.data[index + 1] : a;
      const int64_t fraction = static_cast<int64_t>((v.position >> 16) & 0xFFFF);
      const int64_t value = a * 65536 + (b - a) * fraction;  // sample x 65536
      const auto out = static_cast<int32_t>((value * gain) >> (16 + 12 - kOutputShift));
      stereo[2 * f] += out;
      stereo[2 * f + 1] += out;
      v.position += step;
    }
  }
}

}  // namespace

int32_t modStart(ModModule* module, int32_t voices, int32_t rate, uint16_t port, uint8_t irq, uint8_t dma,
                 int32_t polled) {
  (void)rate;  // the mix is made at the output's rate, from which every voice is resampled
  Kit& k = kit();
  if (k.running) modStop();
  k.running = true;
  // The kit's timer runs whatever becomes of the card: the programs pace every frame on it.
  if (!polled) {
    modInstallTickTimer();
    k.ownTimer = true;
  }
  const pc::BlasterCard card = pc::blasterCard();
  if (!card.present || card.port != port || card.irq != irq || card.dma != dma) {
    std::fprintf(stderr, "pelk: no Sound Blaster answers at %s (%s); playing no sound\n",
                 pc::describeBlaster(port, irq, dma).c_str(),
                 card.present ? ("the card is at " + pc::describeBlaster(card.port, card.irq, card.dma)).c_str()
                              : "the host has no card");
    if (pc::tracing()) pc::traceLine("sound kit start failed at " + pc::describeBlaster(port, irq, dma));
    return -1;
  }
  pc::openAudio();
  {
    pc::AudioLock lock;
    k.module = module;
    k.voices = voices < 0 ? 0 : (voices > kVoices ? kVoices : voices);
    silenceVoices(k);
    k.started = true;
  }
  if (pc::tracing()) pc::traceLine(std::string("sound kit started") + (polled ? " polled" : ""));
  return 0;
}

void modStop() {
  Kit& k = kit();
  if (!k.running) return;
  {
    pc::AudioLock lock;
    silenceVoices(k);
    k.started = false;
    k.module = nullptr;
  }
  k.running = false;
  if (k.ownTimer) {
    modRemoveTickTimer();
    k.ownTimer = false;
  }
  if (pc::tracing()) pc::traceLine("sound kit stopped");
}

// Ours mixes in the audio callback: a poll only leaves its mark for the tests.
void modPoll() { pc::recordSoundKitPoll(); }

void modPlaySample(int32_t voice, ModSample* sample) {
  Kit& k = kit();
  if (!k.started || !validVoice(voice) || voice >= k.voices || !sample) return;
  if (pc::tracing()) {
    char text[64];
    std::snprintf(text, sizeof text, "sound voice %d period %u length %u", voice, sample->period, sample->length);
    pc::traceLine(text);
  }
  pc::recordSoundStart(voice, sample);
  pc::AudioLock lock;
  VoiceChange c;
  c.atNs = pc::now();
  c.voice = voice;
  c.start = true;
  c.data = sample->data;
  c.length = sample->length;
  c.period = sample->period;
  c.volume = sample->volume > kFullVolume ? kFullVolume : sample->volume;
  k.probe = {c.atNs, -1};
  addChange(k, c);
}

void modSetVoiceVolume(int32_t voice, int32_t volume) {
  if (!validVoice(voice)) return;
  pc::AudioLock lock;
  VoiceChange c;
  c.atNs = pc::now();
  c.voice = voice;
  c.volume = volume < 0 ? 0 : (volume > kFullVolume ? kFullVolume : volume);
  addChange(kit(), c);
}

namespace pc {

void mixSoundKit(int32_t* stereo, int frames, int rate, int64_t firstFrameNs) {
  Kit& k = kit();
  if (!k.started || rate <= 0) return;
  // Counted in whole frames of the PC's clock, so that a change made at the very moment up to
  // which the stream was rendered lands on its first frame.
  const auto frameOf = [rate](int64_t ns) { return static_cast<int64_t>(static_cast<Wide>(ns) * rate / kNsPerSecond); };
  const auto first = static_cast<int64_t>((static_cast<Wide>(firstFrameNs) * rate + kNsPerSecond / 2) / kNsPerSecond);
  const int64_t mixedAt = reachedNow();
  int done = 0;
  while (done < frames) {
    int until = frames;
    while (!k.waiting.empty()) {
      const VoiceChange& c = k.waiting.front();
      const int64_t frame = frameOf(c.atNs) - first;
      if (frame > done) {
        if (frame < until) until = static_cast<int>(frame);
        break;
      }
      makeChange(k, c, std::max(mixedAt, c.atNs));
      k.waiting.pop_front();
    }
    mixVoices(k, stereo + 2 * done, until - done, rate);
    done = until;
  }
}

SoundKitProbe soundKitProbe() {
  AudioLock lock;
  return kit().probe;
}

void initSoundKitMixer() {
  resetAudio();  // first: closing a capture renders what the old voices still had to play
  kit() = Kit{};
  clearSoundStarts();
}

namespace {
std::vector<SoundStart>& starts() {
  static auto* list = new std::vector<SoundStart>;
  return *list;
}
std::vector<int32_t>& polls() {
  static auto* list = new std::vector<int32_t>;
  return *list;
}
}  // namespace

void recordSoundKitPoll() {
  constexpr size_t kKept = 4096;
  if (polls().size() < kKept) polls().push_back(tickCount);
}
const std::vector<int32_t>& soundKitPolls() { return polls(); }

void recordSoundStart(int32_t voice, const ModSample* sample) {
  constexpr size_t kKept = 4096;
  if (starts().size() < kKept) starts().push_back({voice, sample});
}

const std::vector<SoundStart>& soundStarts() { return starts(); }
void clearSoundStarts() {
  starts().clear();
  polls().clear();
}

}  // namespace pc
