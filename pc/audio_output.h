// The PC's one audio output: a stream of 16-bit stereo frames that the host plays (SDL) or
// renders in virtual time (headless). Everything that sounds is mixed into it by
// `renderAudio`, in the output's own callback, so sound effects (and MIDI music, which joins
// the same callback) share one device and one clock.
#pragma once
#include <cstdint>
#include <memory>

namespace pc {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Frames a second, and frames in one callback (the device's buffer).
  virtual int rate() const = 0;
  virtual int bufferFrames() const = 0;
  // What the output holds ahead of the frame being mixed, in ns: a frame mixed at PC time t is
  // heard at t plus this. 0 for outputs that are not heard on a clock.
  virtual int64_t queuedNs() const { return 0; }
  // Callbacks that came after their buffer's deadline, so the device ran dry: counted by the
  // output on the real clock, 0 for outputs that are not.
  virtual int64_t underruns() const { return 0; }
  // Held while the game thread changes what is playing. The SDL output takes the device's
  // lock (its callback runs on another thread); the headless one first renders up to the
  // present, so the change lands at its own moment of virtual time.
  virtual void lock() = 0;
  virtual void unlock() = 0;
};

// Opens the host's output once, when something first needs to sound (the sound kit's start).
// A host without one (no device, or a headless run that captures nothing) leaves the silent
// output, which mixes nothing.
void openAudio();
// The open output, or the silent one.
AudioOutput& audioOutput();
// Closes the output at the end of the run (a capture is finished and renamed into place).
// The output never opens again in this run.
void closeAudio();

// Power-on: no output, none tried yet (a test's earlier output is closed, its capture finished).
void resetAudio();

// Mixes `frames` frames at `rate` frames a second, left and right interleaved, of everything
// the PC plays; the first frame is the one heard at PC time `firstFrameNs` (MIDI messages are
// placed by it). Called only by an output, inside its callback or under its lock.
void renderAudio(int16_t* stereo, int frames, int rate, int64_t firstFrameNs);

// The PC time of each callback's first frame for an output on the real clock. The frames of one
// callback follow those of the last without a gap, and the count is drawn slowly toward the
// clock, so an audio thread that wakes a little early or late does not move the music; after
// a stall of more than `kResyncNs` it starts again from the clock.
class StreamClock {
 public:
  static constexpr int64_t kResyncNs = 50'000'000;
  int64_t next(int frames, int rate, int64_t nowNs);
  // How much later than its place in the stream the last call came (ns; negative: earlier).
  int64_t lastLateness() const { return late_; }

 private:
  bool started_ = false;
  int rate_ = 0;
  int64_t base_ = 0;    // PC time of frame 0
  int64_t frames_ = 0;  // frames handed out since
  int64_t late_ = 0;
};

// The times the device ran dry, told from the callbacks' own moments. The device plays one
// buffer while the callback fills the next, and asks for another as soon as one has played, so
// it holds two buffers after each callback and a callback that comes more than a buffer after
// it was asked for (two buffers after the last one) found it silent. One stall counts once,
// however many callbacks follow it, and callbacks that come early earn no slack: the device
// holds no more than its two buffers.
class UnderrunCount {
 public:
  // A callback at `nowNs` that fills `bufferNs` of sound.
  void callback(int64_t nowNs, int64_t bufferNs);
  int64_t count() const { return count_; }

 private:
  bool started_ = false;
  int64_t last_ = 0;  // the last callback's moment
  int64_t count_ = 0;
};

class AudioLock {
 public:
  AudioLock() : output_(audioOutput()) { output_.lock(); }
  ~AudioLock() { output_.unlock(); }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;

 private:
  AudioOutput& output_;
};

// The sound kit's part of `renderAudio`: adds its voices into the 32-bit sum, each change the
// game made to them at the frame of its moment (the first frame is heard at `firstFrameNs`).
void mixSoundKit(int32_t* stereo, int frames, int rate, int64_t firstFrameNs);

}  // namespace pc
