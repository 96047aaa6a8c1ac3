// Fuzzes the MIDI file parser and the player with whole files: each file that parses is played
// for a bounded number of ticks, three times over, inside the bytes it came in (an exact-size
// copy, so the sanitizers see a read past its end). Inputs that start with an odd byte are built
// into a file around the rest: a header with the input's track count and division, then chunks
// whose lengths may lie, so that most inputs reach the player.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/midi_player.h"
#include "pc/machine.h"

namespace {

constexpr int kTicks = 2000;

void putBig(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> build(const uint8_t* data, size_t size) {
  if (size < 4 || !(data[0] & 1)) return {data, data + size};
  std::vector<uint8_t> file = {'M', 'T', 'h', 'd'};
  putBig(file, 6, 4);
  putBig(file, 1, 2);
  const uint32_t tracks = data[1] % 20;
  putBig(file, tracks, 2);
  file.push_back(data[2]);
  file.push_back(data[3]);
  size_t at = 4;
  for (uint32_t t = 0; t < tracks && at < size; ++t) {
    // Each chunk takes a share of the rest; its length field says so, or a byte says otherwise.
    const size_t share = (size - at) / (tracks - t);
    const uint8_t lie = data[at];
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    putBig(file,
           lie == 0xFF ? 0xFFFFFFFF : (lie == 0xFE ? static_cast<uint32_t>(share * 3) : static_cast<uint32_t>(share)),
           4);
    file.insert(file.end(), data + at, data + at + share);
    at += share;
  }
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool poweredOn = [] {
    pc::resetForTest();  // headless: the timer writes of tempo events go to the stand-in PC
    return true;
  }();
  (void)poweredOn;
  const std::vector<uint8_t> file = build(data, size);
  MidiSong song;
  MidiTrack tracks[kMidiTracks];
  if (parseMidiFile(file.data(), file.size(), tracks, song) != 1) return 0;
  if (song.trackCount < 0 || song.trackCount > kMidiTracks || song.division <= 0) __builtin_trap();
  midiSong = midiSongStart = song;
  std::copy(std::begin(tracks), std::end(tracks), std::begin(midiTracks));
  std::copy(std::begin(tracks), std::end(tracks), std::begin(midiTracksStart));
  midiLoopLimit = 3;
  midiPlayCount = 1;
  midiPlaying = 1;
  for (int tick = 0; tick < kTicks && midiPlaying; ++tick) {
    midiTick();
    ++midiSong.currentTick;
    for (int32_t t = 0; t < midiSong.trackCount; ++t) {
      const MidiTrack& track = midiTracks[t];
      if (track.position < file.data() || track.position > file.data() + file.size()) __builtin_trap();
    }
  }
  midiPlaying = 0;
  return 0;
}
