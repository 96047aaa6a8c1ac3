/*
 * Turns a score into per-track lists of timed MIDI events, then into Standard MIDI File bytes.
 * compileSong gives each part its own track of setup messages and notes built from its play list.
 * compileSetupSong gives one track with General MIDI System On and every part's setup. Both take
 * their tempo from tempoForDivision, and both sort each track by tick and then by `order`, so
 * notes-off come before setup and setup comes before notes-on at the same tick. encodeSmf then
 * writes the header, the tempo in track 0, delta times and an End of Track at `endTick` in every
 * track.
 */
#include "tools/music/song_compiler.h"

#include <algorithm>
#include <cmath>

#include "formats/midi_file.h"
#include "pc/smf_bytes.h"

namespace {

// Turns a timer divisor into seconds: a tick lasts divisor / kPitHz seconds.
constexpr double kPitHz = 1193182.0;
// Velocity added for each step of a note's emphasis: part velocity 80 with emphasis 2 gives 128,
// which is clamped to 127.
constexpr int kAccent = 24;
// encodeSmf spots the leading 0xF0 and writes the remaining bytes with a length in front of them.
const std::vector<uint8_t> kGeneralMidiOn = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};

// Keeps only the low 8 bits, so a status like 0x90 | channel or a transposed key out of range
// wraps around.
uint8_t byte(int value) { return static_cast<uint8_t>(value); }

// A part's program and controllers, all at `tick`.
void setUp(std::vector<SongEvent>& track, const Part& part, Arrangement arrangement, int64_t tick) {
  const int c = part.channel;
  // The "_p" arrangement differs from the General MIDI one only in the program number it sends.
  const int program = arrangement == Arrangement::professional ? part.programP : part.program;
  // Order 1 puts setup after any notes-off and before any notes-on at the same tick.
  track.push_back({tick, 1, {byte(0xC0 | c), byte(program)}});
  track.push_back({tick, 1, {byte(0xB0 | c), 7, byte(part.volume)}});
  track.push_back({tick, 1, {byte(0xB0 | c), 10, byte(part.pan)}});
  track.push_back({tick, 1, {byte(0xB0 | c), 91, byte(part.reverb)}});
  track.push_back({tick, 1, {byte(0xB0 | c), 93, byte(part.chorus)}});
}

void sortTrack(std::vector<SongEvent>& track) {
  // Events with the same tick and order keep the order they were pushed in.
  std::stable_sort(track.begin(), track.end(), [](const SongEvent& a, const SongEvent& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
}

}  // namespace

// Tries every whole millisecond from 1 to 16777, all of which fit the 24-bit tempo field. Only a
// strictly smaller miss replaces `best`, so of equal misses the smallest tempo wins. `best` starts
// at 1 ms.
uint32_t tempoForDivision(int division, int32_t timerDivisor) {
  uint32_t best = 1000;
  for (uint32_t ms = 1; ms <= 16777; ++ms) {
    const auto miss = [&](uint32_t m) {
      return std::abs(midiTempoDivisor(static_cast<int32_t>(m * 1000), division) - timerDivisor);
    };
    if (miss(ms) < miss(best / 1000)) best = ms * 1000;
  }
  return best;
}

CompiledSong compileSong(const Score& score, Arrangement arrangement) {
  CompiledSong song;
  song.division = score.division;
  song.tempo = tempoForDivision(score.division, score.songTimerDivisor());
  // One tick before the loop length, so every note-off is clipped to fall at or before the End of
  // Track.
  song.endTick = score.songTicks() - 1;
  // Left empty here; encodeSmf writes the tempo into track 0.
  song.tracks.emplace_back();  // the tempo's
  for (const Part& part : score.parts) {
    std::vector<SongEvent> track;
    setUp(track, part, arrangement, 0);
    // Running tick where the next phrase or rest starts, carried across all of the part's play
    // items.
    int64_t at = 0;
    for (const PlayItem& item : score.plays.at(part.name)) {
      for (int r = 0; r < item.repeat; ++r) {
        // A rest is always exactly one bar, whatever the phrase table holds.
        if (item.phrase == "rest") {
          at += score.barTicks();
          continue;
        }
        const Phrase& phrase = score.phrases.at(item.phrase);
        for (const ScoreNote& note : phrase.notes) {
          // A nonzero note velocity wins; otherwise the part's velocity plus the accent is used.
          const int velocity =
              std::clamp(note.velocity ? note.velocity : part.velocity + note.emphasis * kAccent, 1, 127);
          const int64_t on = at + note.start;
          // A non-legato note sounds for `gate` percent of its length, and for at least one tick:
          // length 96 at gate 80 gives 76.
          const int64_t sounding = note.legato ? note.length : std::max<int64_t>(1, note.length * part.gate / 100);
          const int64_t off = std::min(on + sounding, song.endTick);  // ended before the End of Track
          // A note starting at or after `endTick` would end up with zero length or less, so it is
          // dropped.
          if (off <= on) continue;
          for (int pitch : note.pitches) {
            const uint8_t key = byte(pitch + item.transpose);
            track.push_back({on, 2, {byte(0x90 | part.channel), key, byte(velocity)}});
            // Order 0 sorts a note-off before a note-on of the same key at the same tick, so
            // repeated notes retrigger.
            track.push_back({off, 0, {byte(0x80 | part.channel), key, 0}});
          }
        }
        // Advances by the phrase's declared length, not by how far its notes reach.
        at += phrase.ticks;
      }
    }
    sortTrack(track);
    song.tracks.push_back(std::move(track));
  }
  return song;
}

CompiledSong compileSetupSong(const Score& score, Arrangement arrangement) {
  CompiledSong song;
  song.division = score.division;
  song.tempo = tempoForDivision(score.division, score.songTimerDivisor());
  // A tenth of a second for the synthesiser to reset before it is set up.
  const double tickSeconds = midiTempoDivisor(static_cast<int32_t>(song.tempo), song.division) / kPitHz;
  // Number of ticks nearest to 0.1 s at the chosen tempo.
  const auto settle = static_cast<int64_t>(std::lround(0.1 / tickSeconds));
  song.endTick = 2 * settle;
  // System On at tick 0; the setup messages at `settle` give the synthesiser time to reset first.
  std::vector<SongEvent> track = {{0, 1, kGeneralMidiOn}};
  for (const Part& part : score.parts) setUp(track, part, arrangement, settle);
  sortTrack(track);
  song.tracks.push_back(std::move(track));
  return song;
}

std::vector<uint8_t> encodeSmf(const CompiledSong& song) {
  std::vector<uint8_t> file = {'M', 'T', 'h', 'd'};
  putSmfBig(file, 6, 4);
  // MIDI file format 1 when there is more than one track, format 0 otherwise.
  putSmfBig(file, song.tracks.size() > 1 ? 1 : 0, 2);
  putSmfBig(file, static_cast<uint32_t>(song.tracks.size()), 2);
  putSmfBig(file, static_cast<uint32_t>(song.division), 2);
  for (size_t t = 0; t < song.tracks.size(); ++t) {
    std::vector<uint8_t> body;
    int64_t last = 0;
    if (t == 0) {
      putSmfVarLen(body, 0);
      // Tempo meta event at delta 0: FF 51, length 3, microseconds per quarter note, big-endian.
      body.insert(body.end(), {0xFF, 0x51, 0x03, byte(song.tempo >> 16), byte(song.tempo >> 8), byte(song.tempo)});
    }
    for (const SongEvent& e : song.tracks[t]) {
      // Delta times assume the track is sorted by tick; encodeSmf does not sort.
      putSmfVarLen(body, static_cast<uint64_t>(e.tick - last));
      last = e.tick;
      // A System Exclusive event is written as F0, then the count of the bytes after it, then
      // those bytes, ending F7 included.
      if (e.bytes[0] == 0xF0) {
        body.push_back(0xF0);
        putSmfVarLen(body, e.bytes.size() - 1);
        body.insert(body.end(), e.bytes.begin() + 1, e.bytes.end());
      } else {
        // Channel messages are written whole each time, with no running status.
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
      }
    }
    // Pads the track out to the common End of Track tick.
    putSmfVarLen(body, static_cast<uint64_t>(song.endTick - last));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    putSmfBig(file, static_cast<uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
  }
  return file;
}

std::string songFileName(const Score& score, bool setup, Arrangement arrangement) {
  // For a score song "st2", the setup song in the professional arrangement gives "st2m_p.mid".
  return score.song + (setup ? "m" : "") + (arrangement == Arrangement::professional ? "_p" : "") + ".mid";
}
