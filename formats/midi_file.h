// Standard MIDI Files as the game's player reads them: the header and up to 16 tracks, every
// length bounded by the file (a track ends at its chunk's end or the file's, whichever comes
// first). The player and the build's song compiler both take a file through this parse.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t kMidiTracks = 16;

struct MidiSong {
  const uint8_t* data = nullptr;  // the file image
  int32_t division = 0;           // ticks per quarter note
  int32_t tempo = 500000;         // microseconds per quarter note until a tempo event
  int32_t currentTick = 0;        // ticks played since the song (re)started
  int32_t nextEventTick = 0;
  int32_t nextTrack = 0;
  int32_t timerDivisor = 65536;  // in effect, 1 ... 65536
  int32_t trackCount = 0;        // tracks in use, at most 16
  uint8_t allEnded = 0;          // every track has reached its end
};

struct MidiTrack {
  const uint8_t* position = nullptr;  // next byte of the track
  const uint8_t* end = nullptr;       // where its bytes stop: the chunk's end or the file's
  uint8_t runningStatus = 0x90;
  uint8_t endMark = 0x90;  // 2Fh once the track has ended
  uint32_t length = 0;     // the chunk's length as the file gives it
  uint32_t nextTick = 0;   // absolute tick of the next event; 7FFFFFFFh once ended
};

// A track's End of Track meta type; a track that reached it keeps it as its running status.
constexpr uint8_t kMidiEndOfTrack = 0x2F;
// The next tick of a track that has ended.
constexpr uint32_t kMidiTrackEnded = 0x7FFFFFFF;

// 1 parsed, -1 not "MThd" (or shorter than its header), -2 a track chunk that is outside the
// file or not "MTrk", -3 division 0 or SMPTE timing (its top bit set), which the player does
// not play.
int32_t parseMidiFile(const uint8_t* data, size_t size, MidiTrack* tracks, MidiSong& song);

// A variable-length number of at most four bytes, never read past the track's end.
uint32_t readMidiVarLen(MidiTrack& t);
// The track with the earliest next event becomes the song's next to play (the lower number on
// equal ticks); when none is left the song has ended.
void findNextMidiTrack(const MidiTrack* tracks, MidiSong& song);

// The timer divisor for a tempo event: (tempo / 1000) x 1194 / division, in integers; 65536
// when the tempo is under a millisecond.
int32_t midiTempoDivisor(int32_t tempo, int32_t division);
