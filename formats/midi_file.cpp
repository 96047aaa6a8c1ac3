/*
 * Parses a Standard MIDI File's header and track chunks into one cursor per track, then points the
 * song at the track whose event comes first. parseMidiFile sets each MidiTrack's byte range, reads
 * its first delta time through readMidiVarLen, and ends by calling findNextMidiTrack.
 * midiTempoDivisor turns a tempo event into the timer's divisor.
 */
#include "formats/midi_file.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kHeaderBytes = 14;  // "MThd", its length, format, track count, division
constexpr size_t kChunkHeader = 8;

uint32_t big32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint16_t big16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

}  // namespace

uint32_t readMidiVarLen(MidiTrack& t) {
  uint32_t value = 0;
  // At most four bytes are read, and a track that ends partway through a number returns the bits
  // gathered so far. For example, 81h 00h gives (1 << 7) | 0 = 128.
  for (int i = 0; i < 4 && t.position < t.end; ++i) {
    const uint8_t byte = *t.position++;
    value = (value << 7) | (byte & 0x7Fu);
    if (!(byte & 0x80)) break;
  }
  return value;
}

void findNextMidiTrack(const MidiTrack* tracks, MidiSong& s) {
  int32_t best = -1;
  for (int32_t i = 0; i < s.trackCount; ++i) {
    if (tracks[i].endMark == kMidiEndOfTrack) continue;
    // The strict < keeps the lower-numbered track when ticks are equal.
    if (best < 0 || tracks[i].nextTick < tracks[best].nextTick) best = i;
  }
  if (best < 0) {
    s.allEnded = 1;
    s.nextTrack = 0;
    s.nextEventTick = static_cast<int32_t>(kMidiTrackEnded);
    return;
  }
  s.nextTrack = best;
  s.nextEventTick = static_cast<int32_t>(tracks[best].nextTick);
}

int32_t midiTempoDivisor(int32_t tempo, int32_t division) {
  const int32_t ms = tempo / 1000;
  if (ms == 0 || division <= 0) return 65536;
  // For example, tempo 500000 and division 96 give 500 × 1194 / 96 = 6218 after integer division.
  // The product is taken in 64 bits.
  return static_cast<int32_t>(int64_t{ms} * 1194 / division);
}

int32_t parseMidiFile(const uint8_t* data, size_t size, MidiTrack* tracks, MidiSong& song) {
  if (!data || size < kHeaderBytes || std::memcmp(data, "MThd", 4) != 0) return -1;
  song = MidiSong{};
  song.data = data;
  song.trackCount = std::min<int32_t>(big16(data + 10), kMidiTracks);
  song.division = big16(data + 12);
  // A set top bit is SMPTE timing, frames and ticks per frame: not ticks per quarter note. Taken
  // as a number it would run the timer at its shortest tick and the song many times too fast.
  if (song.division == 0 || (song.division & 0x8000) != 0) return -3;
  const uint8_t* end = data + size;
  // The first track chunk follows the header chunk: its 8-byte tag and length, plus the length the
  // header states. This is kept in 64 bits so a huge stated length cannot wrap the offset.
  uint64_t chunk = uint64_t{8} + big32(data + 4);
  for (int32_t i = 0; i < song.trackCount; ++i) {
    if (chunk > size || size - chunk < kChunkHeader || std::memcmp(data + chunk, "MTrk", 4) != 0) return -2;
    MidiTrack& t = tracks[i];
    t = MidiTrack{};
    t.length = big32(data + chunk + 4);
    t.position = data + chunk + kChunkHeader;
    const uint64_t chunkEnd = chunk + kChunkHeader + t.length;
    // A chunk that claims more bytes than remain is cut at the file's end.
    t.end = chunkEnd < size ? data + chunkEnd : end;
    chunk = chunkEnd;
    t.nextTick = readMidiVarLen(t);
  }
  findNextMidiTrack(tracks, song);
  return 1;
}
