// The narrow interface between the stand-in PC and the machine it runs on. Two hosts exist:
// the SDL host (window, real time) and the headless host (virtual time, for tests).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pc {

class AudioOutput;

// What the display shows, as RGB pixels (0xRRGGBB), with the pixel aspect of the mode.
struct Picture {
  int width = 0;
  int height = 0;
  // Height of one pixel relative to its width on a 4:3 monitor (mode 13h: 1.2).
  double pixelAspect = 1.0;
  std::vector<uint32_t> rgb;
};

class Host {
 public:
  virtual ~Host() = default;
  virtual bool realTime() const = 0;
  // Real time only: sleep until the monotonic time `deadlineNs` (since power-on) or until input
  // arrives, whichever is first.
  virtual void waitUntil(int64_t deadlineNs) = 0;
  // Host events (window, keys) at poll points.
  virtual void pump() {}
  // Next time the host needs `pump` (input script events); kNever when none.
  virtual int64_t nextEvent() const;
  // A graphics mode was set (the window opens at the first one) or text mode came back.
  virtual void modeSet(bool graphics) { (void)graphics; }
  // True when the host shows pictures: only then are they made and `present`ed.
  virtual bool showsPictures() const = 0;
  // The shown picture changed at a vertical retrace.
  virtual void present(const Picture& picture) = 0;
  // Writes a screenshot: the headless host the picture itself, the SDL host the window.
  virtual bool screenshot(const std::string& path, const Picture& picture) = 0;
  // The audio device, opened when something first needs to sound; nullptr when there is none
  // (the PC then plays silently).
  virtual std::unique_ptr<AudioOutput> openAudioOutput();
  // Ends the host in order (window, audio) before the process exits.
  virtual void shutdown() {}
};

std::unique_ptr<Host> makeHeadlessHost();
// The window host; nullptr, with the reason in `why`, when there is no display to open a window
// on or the build has no SDL host.
std::unique_ptr<Host> makeSdlHost(std::string& why);

Host& host();

}  // namespace pc
