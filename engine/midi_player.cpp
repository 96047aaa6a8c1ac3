#include "engine/midi_player.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/mpu401.h"
#include "pc/interrupts.h"
#include "pc/ports.h"
#include "pc/soundkit.h"

MidiSong midiSong;
MidiTrack midiTracks[kMidiTracks];
int32_t midiPlaying = 0;
int32_t midiLoopLimit = 1;
int32_t midiPlayCount = 0;
MidiSong midiSongStart;
MidiTrack midiTracksStart[kMidiTracks];
int32_t midiTempoPercent = 100;
int32_t midiBaseDivisor = 65536;
int32_t midiChainAccumulator = 0;

namespace {

// The shortest tick the timer is given: 84 us, four times shorter than any song of ours or any
// sequencer's needs. A file whose tempo asks for less (a second a quarter at a division of
// 30000 gives 39) would have the timer interrupt the machine faster than its handler returns.
constexpr int32_t kShortestTick = 100;

InterruptHandler savedTimer = nullptr;
// Our handler is in the vector: tested instead of `midiPlaying`, which goes to 0 at a song's
// natural end while the handler stays, so that a handler is never saved as its own predecessor.
bool handlerInstalled = false;

// Interrupts off for as long as it lives, and back as they were.
class InterruptsOff {
 public:
  InterruptsOff() : wereOn_(interruptsEnabled()) { disableInterrupts(); }
  ~InterruptsOff() {
    if (wereOn_) enableInterrupts();
  }
  InterruptsOff(const InterruptsOff&) = delete;
  InterruptsOff& operator=(const InterruptsOff&) = delete;

 private:
  bool wereOn_;
};

size_t bytesLeft(const MidiTrack& t) { return static_cast<size_t>(t.end - t.position); }

void endTrack(MidiTrack& t) {
  t.endMark = kMidiEndOfTrack;
  t.runningStatus = kMidiEndOfTrack;
}

// A length inside the track: what is left of the track when the file says more.
size_t clippedLength(MidiTrack& t) {
  const uint32_t length = readMidiVarLen(t);  // first: it moves the position that bounds it
  return std::min<size_t>(length, bytesLeft(t));
}

void dispatchMidiEvent(uint8_t status, MidiTrack& t) {
  if (status < 0xF0) t.runningStatus = status;
  if (status == 0xFF) {
    if (t.position >= t.end) return endTrack(t);
    const uint8_t type = *t.position++;
    const size_t length = clippedLength(t);
    if (type == kMidiEndOfTrack) {
      endTrack(t);
    } else if (type == 0x51 && bytesLeft(t) >= 3) {
      const auto tempo = static_cast<int32_t>((uint32_t{t.position[0]} << 16) | (t.position[1] << 8) | t.position[2]);
      midiSong.tempo = tempo;
      setMidiTickDivisor(midiTempoDivisor(tempo, midiSong.division));
    }
    t.position += length;
    return;
  }
  switch (status & 0xF0) {
    case 0x80:
    case 0x90:
    case 0xA0:
    case 0xB0:
    case 0xE0:
      if (bytesLeft(t) < 2) return endTrack(t);  // cut short by the end of the data
      midiSendChannelMessage(status, t.position[0], t.position[1]);
      t.position += 2;
      return;
    case 0xC0:
    case 0xD0:
      if (bytesLeft(t) < 1) return endTrack(t);
      midiSendShort(status, t.position[0]);
      t.position += 1;
      return;
    case 0xF0: {
      const size_t length = clippedLength(t);
      midiSendByte(status);
      for (size_t i = 0; i < length; ++i) midiSendByte(*t.position++);
      return;
    }
    default:
      return;  // a running status that is no status (the 2Fh of an ended track): nothing
  }
}

void playNextEvent() {
  MidiTrack& t = midiTracks[midiSong.nextTrack];
  if (t.position < t.end) {
    uint8_t status = t.runningStatus;
    if (*t.position & 0x80) status = *t.position++;
    dispatchMidiEvent(status, t);
  }
  // Reaching the end of the data acts as the End of Track event.
  if (t.position >= t.end) endTrack(t);
  if (t.endMark == kMidiEndOfTrack) {
    t.nextTick = kMidiTrackEnded;
  } else {
    const uint64_t next = uint64_t{t.nextTick} + readMidiVarLen(t);
    t.nextTick = static_cast<uint32_t>(std::min<uint64_t>(next, kMidiTrackEnded - 1));
  }
  findNextMidiTrack(midiTracks, midiSong);
}

void restoreTimer() {
  programMidiTimer(0);
  setVector(0x08, savedTimer);
  handlerInstalled = false;
}

}  // namespace

void midiTick() {
  // After the last play the handler only keeps time.
  if (!midiPlaying) return;
  if (midiSong.allEnded) {
    if (midiPlayCount++ < midiLoopLimit) {
      midiSong = midiSongStart;
      std::copy(std::begin(midiTracksStart), std::end(midiTracksStart), std::begin(midiTracks));
    } else {
      midiAllSoundOff();
      midiPlaying = 0;
      return;
    }
  }
  while (midiSong.currentTick >= midiSong.nextEventTick) playNextEvent();
}

void midiTimerIsr() {
  ++tickCount;
  if (tickCount % 4 == 0) modPoll();
  midiTick();
  if (midiPlaying) ++midiSong.currentTick;
  bool chained = false;
  if (midiChainAccumulator >= 65536) {
    if (savedTimer) {
      savedTimer();  // it acknowledges the interrupt
      chained = true;
    }
    midiChainAccumulator -= 65536;
  }
  midiChainAccumulator += midiSong.timerDivisor;
  if (!chained) outp(0x20, 0x20);
}

int32_t startMidiSong(const uint8_t* data, size_t size) {
  if (midiDetect() < 0) return -4;
  // Parsed apart from the live records, which a playing song's interrupt still reads.
  MidiSong song;
  MidiTrack tracks[kMidiTracks];
  if (parseMidiFile(data, size, tracks, song) < 0) return -5;
  stopMidiSong();
  {
    InterruptsOff off;
    midiSong = song;
    std::copy(std::begin(tracks), std::end(tracks), std::begin(midiTracks));
    midiSongStart = song;
    std::copy(std::begin(tracks), std::end(tracks), std::begin(midiTracksStart));
    for (int32_t channel = 0; channel < 16; ++channel) midiSendScaled(0xB0 + channel, 7, 127);
    midiTempoPercent = 100;
    savedTimer = getVector(0x08);
    setVector(0x08, midiTimerIsr);
    handlerInstalled = true;
  }
  midiPlaying = 1;
  midiPlayCount = 1;
  return 1;
}

void stopMidiSong() {
  if (!handlerInstalled) return;
  InterruptsOff off;
  restoreTimer();
  midiAllSoundOff();
  midiPlaying = 0;
}

void setMidiVolume(int32_t percent) {
  InterruptsOff off;
  midiMasterVolume = percent;
  for (int32_t channel = 0; channel < 16; ++channel) midiSendScaled(0xB0 + channel, 7, midiChannelVolume[channel]);
}

void setMidiTickDivisor(int32_t divisor) {
  midiBaseDivisor = divisor;
  programMidiTimer(static_cast<int32_t>(int64_t{divisor} * midiTempoPercent / 100));
}

void setMidiTempo(int32_t microseconds) {
  if (midiSong.division > 0) setMidiTickDivisor(midiTempoDivisor(microseconds, midiSong.division));
}

void setMidiTempoPercent(int32_t percent) {
  if (!midiPlaying) return;
  midiTempoPercent = percent;
  programMidiTimer(static_cast<int32_t>(int64_t{midiBaseDivisor} * percent / 100));
}

void programMidiTimer(int32_t divisor) {
  midiSong.timerDivisor = divisor <= 0 || divisor > 65536 ? 65536 : std::max(divisor, kShortestTick);
  midiChainAccumulator = 0;
  outp(0x43, 0x34);  // channel 0, low then high byte, rate generator
  outp(0x40, static_cast<uint8_t>(midiSong.timerDivisor & 0xFF));
  outp(0x40, static_cast<uint8_t>((midiSong.timerDivisor >> 8) & 0xFF));
}
