/*
 * Turns the MPU-401's bytes into whole MIDI messages and sends each to the trace, the recording
 * and a queue that the audio callback drains. midiByte parses and queues under the audio lock;
 * mixMidi, run while audio renders, plays each queued message at its due frame plus delayNs,
 * between slices of synthesised sound. prepareMidiSynth makes the synthesiser at most once until
 * initMidiOut clears synthTried. The recording is written as a Standard MIDI File by an end hook
 * that initMidiOut registers once per process.
 */
#include "pc/midi_out.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iterator>
#include <string>

#include "pc/audio_output.h"
#include "pc/file_messages.h"
#include "pc/files.h"
#include "pc/machine.h"
#include "pc/midi_parser.h"
#include "pc/options.h"
#include "pc/smf_bytes.h"
#include "pc/trace.h"
#include "pc/wide.h"

namespace pc {
namespace {

// Messages waiting for their frame. Bounded, for an output whose callback has stopped.
constexpr size_t kMostQueued = 65536;
// Also the size of the left and right scratch buffers.
constexpr int kSlice = 256;  // frames rendered at once between two messages
// A float sample of 1 becomes 32767; the sum is 32-bit, so nothing is clipped here.
constexpr float kFullScale = 32767.0f;

// Shared by the game thread and the audio callback; synth, delayNs and queue change only under the
// audio lock.
struct Midi {
  MidiParser parser;
  bool synthTried = false;
  // Touched by the audio callback: changed only under the audio lock.
  std::unique_ptr<MidiSynth> synth;
  int64_t delayNs = 0;
  std::deque<TimedMidiMessage> queue;
  std::vector<float> left, right;
  // The recorder's messages, kept only when a recording was asked for.
  std::vector<TimedMidiMessage> recorded;
};

// Never deleted, so it stays usable during static destructors and end hooks.
Midi& midi() {
  static auto* m = new Midi;
  return *m;
}

// One space and two hex digits per byte: {0x90, 0x3C} gives " 90 3c".
std::string hexBytes(std::span<const uint8_t> bytes) {
  std::string text;
  char byte[4];
  for (uint8_t b : bytes) {
    std::snprintf(byte, sizeof byte, " %02x", b);
    text += byte;
  }
  return text;
}

void traceMessage(std::span<const uint8_t> message, int64_t dueNs) {
  char due[32];
  // Seconds and microseconds: 1'500'250'000 ns prints " due 1.500250".
  std::snprintf(due, sizeof due, " due %lld.%06lld", static_cast<long long>(dueNs / kNsPerSecond),
                static_cast<long long>(dueNs % kNsPerSecond / 1000));
  traceLine("midi" + hexBytes(message) + due);
}

// Run by endProgram; the status is not needed, and a failed write is reported without stopping the
// end.
void saveRecording(int) {
  const std::string& path = hostOptions().midiRecord;
  const std::vector<uint8_t> file = encodeMidiRecording(midi().recorded);
  if (const int error = saveFileAtomically(path, file))
    sayProblem(fileMessage(path, "written", error) + ": the MIDI recording is lost");
}

}  // namespace

void midiByte(uint8_t value, int64_t dueNs) {
  Midi& m = midi();
  // The span lives inside the parser until the next feed, so it is copied before being kept.
  const std::span<const uint8_t> message = m.parser.feed(value);
  if (message.empty()) return;
  if (tracing()) traceMessage(message, dueNs);
  // Recorded whether or not a synthesiser plays it, and without the queue's bound.
  if (!hostOptions().midiRecord.empty()) m.recorded.push_back({dueNs, {message.begin(), message.end()}});
  if (!m.synth) return;
  TimedMidiMessage timed{dueNs, {message.begin(), message.end()}};
  AudioLock lock;  // the headless output first renders up to now, before this message
  // When full, the oldest message goes, keeping the newest 65536.
  if (m.queue.size() >= kMostQueued) m.queue.pop_front();
  m.queue.push_back(std::move(timed));
}

void prepareMidiSynth() {
  Midi& m = midi();
  if (m.synthTried) return;
  // Set before any early return, so a failed attempt is not repeated within the run.
  m.synthTried = true;
  openAudio();
  AudioOutput& output = audioOutput();
  if (output.rate() <= 0) return;  // nobody listens: a headless run without a capture
  const std::string& setting = hostOptions().soundFont;
  const std::string font = findSoundFont(setting);
  if (font.empty()) {
    std::fprintf(stderr,
                 "pelk: no General MIDI SoundFont found (PELK_SOUNDFONT, or Debian's fluid-soundfont-gm or "
                 "timgm6mb-soundfont); the music is silent\n");
    return;
  }
  // The configured font was unreadable and a standard one was found in its place.
  if (!setting.empty() && font != setting)
    sayProblem("the SoundFont " + fullPath(setting) + " cannot be read; playing with " + font);
  std::string why;
  std::unique_ptr<MidiSynth> synth = makeFluidSynth(output.rate(), font, why);
  if (!synth) {
    std::fprintf(stderr, "pelk: no MIDI synthesiser (%s); the music is silent\n", why.c_str());
    return;
  }
  if (tracing()) traceLine("midi synthesiser " + font);
  // A message lands one buffer after it was due: by then its interrupt has surely been served.
  const int64_t delay = static_cast<int64_t>(static_cast<Wide>(output.bufferFrames()) * kNsPerSecond / output.rate());
  // Synthesiser and delay change together, so the callback never sees one without the other.
  AudioLock lock;
  m.synth = std::move(synth);
  m.delayNs = delay;
}

void installMidiSynthForTest(std::unique_ptr<MidiSynth> synth, int64_t delayNs) {
  Midi& m = midi();
  AudioLock lock;
  m.synthTried = true;
  m.synth = std::move(synth);
  m.delayNs = delayNs;
  m.queue.clear();
}

void mixMidi(int32_t* stereo, int frames, int rate, int64_t firstFrameNs) {
  Midi& m = midi();
  if (!m.synth || rate <= 0) return;
  if (m.left.size() < kSlice) {
    m.left.resize(kSlice);
    m.right.resize(kSlice);
  }
  int done = 0;
  // Alternates: sends every message whose frame has been reached, then renders up to the next
  // message's frame or the buffer's end.
  while (done < frames) {
    int until = frames;
    while (!m.queue.empty()) {
      const TimedMidiMessage& next = m.queue.front();
      // Its frame in this buffer, to the nearest; one already past plays at once.
      const Wide offset = static_cast<Wide>(next.dueNs + m.delayNs - firstFrameNs) * rate;
      const Wide half = kNsPerSecond / 2;
      const Wide frame = offset >= 0 ? (offset + half) / kNsPerSecond : -((-offset + half) / kNsPerSecond);
      // Still ahead: rendering stops at its frame; a frame at or past the buffer's end leaves it
      // queued for the next buffer.
      if (frame > done) {
        if (frame < until) until = static_cast<int>(frame);
        break;
      }
      m.synth->send(next.bytes);
      m.queue.pop_front();
    }
    while (done < until) {
      const int n = until - done < kSlice ? until - done : kSlice;
      m.synth->render(m.left.data(), m.right.data(), n);
      for (int f = 0; f < n; ++f) {
        // Added to what the other sources already put into the sum; the float is truncated toward
        // zero.
        stereo[2 * (done + f)] += static_cast<int32_t>(m.left[f] * kFullScale);
        stereo[2 * (done + f) + 1] += static_cast<int32_t>(m.right[f] * kFullScale);
      }
      done += n;
    }
  }
}

std::vector<uint8_t> encodeMidiRecording(const std::vector<TimedMidiMessage>& messages) {
  std::vector<uint8_t> track;
  putSmfVarLen(track, 0);
  constexpr uint8_t kTempo[] = {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};  // 500000 us a quarter
  track.insert(track.end(), std::begin(kTempo), std::end(kTempo));
  int64_t lastMs = 0;
  for (const TimedMidiMessage& m : messages) {
    if (m.bytes.empty()) continue;
    // Negative times count as 0 and a time earlier than the last gives delta 0, so times never go
    // back: 1200, 1100, 1300 ms give deltas 1200, 0, 100.
    const int64_t ms = m.dueNs < 0 ? 0 : m.dueNs / 1'000'000;
    const int64_t delta = ms > lastMs ? ms - lastMs : 0;
    putSmfVarLen(track, static_cast<uint64_t>(delta));
    lastMs += delta;
    // The length counts everything after F0, F7 included: F0 7E 7F 09 01 F7 becomes F0 05 7E 7F 09
    // 01 F7.
    if (m.bytes[0] == 0xF0) {
      track.push_back(0xF0);
      putSmfVarLen(track, static_cast<uint32_t>(m.bytes.size() - 1));
      track.insert(track.end(), m.bytes.begin() + 1, m.bytes.end());
    } else if (m.bytes[0] < 0xF0) {
      track.insert(track.end(), m.bytes.begin(), m.bytes.end());  // full status every time
    } else {
      // System common messages have no place in a file: an empty text event keeps the delta.
      track.push_back(0xFF);
      track.push_back(0x01);
      track.push_back(0x00);
    }
  }
  putSmfVarLen(track, 0);
  constexpr uint8_t kEnd[] = {0xFF, 0x2F, 0x00};
  track.insert(track.end(), std::begin(kEnd), std::end(kEnd));
  std::vector<uint8_t> file = {'M', 'T', 'h', 'd'};
  // Header length 6, then format, track count and division, all big-endian.
  putSmfBig(file, 6, 4);
  putSmfBig(file, 0, 2);  // one track
  putSmfBig(file, 1, 2);
  putSmfBig(file, 500, 2);
  for (char c : {'M', 'T', 'r', 'k'}) file.push_back(static_cast<uint8_t>(c));
  // Counts the whole track, end-of-track event included.
  putSmfBig(file, static_cast<uint32_t>(track.size()), 4);
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

void initMidiOut() {
  Midi& m = midi();
  m.parser = MidiParser{};
  m.synthTried = false;
  m.synth.reset();  // the output that played it was reset first
  m.queue.clear();
  m.recorded.clear();
  // Static, so resets that call initMidiOut again never add a second end hook.
  static bool hooked = false;
  if (!hostOptions().midiRecord.empty() && !hooked) {
    hooked = true;
    atEnd(saveRecording);
  }
}

// synthTried stays set, so prepareMidiSynth makes no new synthesiser until initMidiOut.
void dropMidiSynth() {
  Midi& m = midi();
  m.synth.reset();
  m.queue.clear();
}

}  // namespace pc
