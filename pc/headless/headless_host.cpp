// The headless host: virtual time, no window; screenshots are the picture itself, and input
// comes from the input script.
#include <stdexcept>

#include "pc/audio_output.h"
#include "pc/file_messages.h"
#include "pc/files.h"
#include "pc/headless/headless_audio.h"
#include "pc/headless/input_script.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "pc/options.h"
#include "pc/png.h"
#include "pc/trace.h"

namespace pc {
namespace {

class HeadlessHost final : public Host {
 public:
  explicit HeadlessHost(std::vector<InputEvent> events) : events_(std::move(events)) {}

  bool realTime() const override { return false; }
  void waitUntil(int64_t) override {}
  // The machine takes this time into its next-due time, so the virtual clock stops at each
  // scripted moment. Once the script is used up it gives kNever and no longer holds the clock.
  int64_t nextEvent() const override { return next_ < events_.size() ? events_[next_].atNs : kNever; }
  void pump() override {
    const int64_t t = now();
    // Delivers every event due by now in script order, including several at one instant. Stopping
    // at the first future event relies on the parser having refused times that go backwards.
    while (next_ < events_.size() && events_[next_].atNs <= t) {
      const InputEvent& e = events_[next_++];
      if (tracing()) traceLine("input " + e.text);
      e.deliver();
    }
  }
  bool showsPictures() const override { return false; }
  void present(const Picture&) override {}
  bool screenshot(const std::string& path, const Picture& picture) override {
    // The picture's own pixels become the PNG; pixelAspect is not applied.
    return writePngRgb(path, picture.width, picture.height, picture.rgb);
  }
  std::unique_ptr<AudioOutput> openAudioOutput() override { return makeHeadlessAudio(hostOptions()); }

 private:
  std::vector<InputEvent> events_;
  size_t next_ = 0;
};

}  // namespace

int64_t Host::nextEvent() const { return kNever; }
std::unique_ptr<AudioOutput> Host::openAudioOutput() { return nullptr; }

std::unique_ptr<Host> makeHeadlessHost() {
  std::vector<InputEvent> events;
  const std::string& path = hostOptions().inputScript;
  if (!path.empty()) {
    // The limit is 16 MiB.
    constexpr size_t kInputScriptLimit = 16 << 20;  // hours of dense typing
    std::string text;
    // An empty path means no events; a read failure becomes an exception naming PELK_INPUT and the
    // file.
    if (const int error = readWholeFile(path, text, kInputScriptLimit); error != 0)
      throw std::runtime_error("PELK_INPUT: " + fileMessage(path, "read", error));
    events = parseInputScript(text);
  }
  return std::make_unique<HeadlessHost>(std::move(events));
}

}  // namespace pc
