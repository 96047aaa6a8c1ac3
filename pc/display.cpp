// Presents the VGA's picture to the host at each vertical retrace when it changed, and takes
// the screenshots the host options ask for.
#include "pc/display.h"

#include <xxhash.h>
#if defined(__x86_64__) || defined(__i386__)
// The library's entry points that pick the widest vector unit the processor has: the same hash,
// sooner, for the frame hash taken at every present of a traced run.
#include <xxh_x86dispatch.h>
#endif

#include <cstdio>
#include <string>
#include <vector>

#include "pc/devices.h"
#include "pc/file_messages.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "pc/options.h"
#include "pc/trace.h"
#include "pc/vga.h"

namespace pc {
namespace {

struct Display {
  int64_t nextRetrace = kNever;
  size_t nextScreenshot = 0;
  std::vector<std::string> atKeyWait;
  // The buffers each present and screenshot reuse.
  IndexImage image;
  uint32_t colours[256]{};
  Picture picture;
};

Display& display() {
  static auto* d = new Display;
  return *d;
}

int64_t nextDue() {
  const Display& d = display();
  int64_t due = d.nextRetrace;
  const auto& shots = hostOptions().screenshots;
  if (d.nextScreenshot < shots.size() && shots[d.nextScreenshot].atNs < due) due = shots[d.nextScreenshot].atNs;
  return due;
}

void service(int64_t t) {
  Display& d = display();
  if (t >= d.nextRetrace) {
    presentIfChanged();
    d.nextRetrace = vgaGraphics() ? nextRetraceAfter(t) : kNever;
  }
  const auto& shots = hostOptions().screenshots;
  while (d.nextScreenshot < shots.size() && shots[d.nextScreenshot].atNs <= t) {
    takeScreenshot(shots[d.nextScreenshot].path);
    ++d.nextScreenshot;
  }
}

}  // namespace

namespace {

// FNV-1a, as 16 hex digits.
class Fnv {
 public:
  void mix(uint8_t byte) {
    hash_ ^= byte;
    hash_ *= 0x100000001b3ull;
  }
  std::string hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
  }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::string frameHash(const IndexImage& image, const uint32_t colours[256]) {
  // The indexes' hash seeds the colours'.
  const XXH64_hash_t indexes = XXH3_64bits(image.pixels.data(), image.pixels.size());
  const XXH64_hash_t hash = XXH3_64bits_withSeed(colours, 256 * sizeof(uint32_t), indexes);
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string indexImageHash(const IndexImage& image) {
  Fnv fnv;
  for (uint8_t index : image.pixels) fnv.mix(index);
  return fnv.hex();
}

void presentIfChanged() {
  if (!vgaGraphics() || !displayChanged()) return;
  const IndexImage& image = markPresented();
  Display& d = display();
  resolvedColours(d.colours);
  if (tracing()) {
    traceLine("frame " + std::to_string(image.width) + "x" + std::to_string(image.height) + " " +
              frameHash(image, d.colours));
  }
  // The RGB picture only for a host that shows it.
  if (host().showsPictures()) {
    pictureOf(image, d.colours, d.picture);
    waitForPictureMoment();
    host().present(d.picture);
  }
}

bool takeScreenshot(const std::string& path) {
  Display& d = display();
  renderIndexImage(d.image);
  resolvedColours(d.colours);
  Picture picture;
  if (!d.image.pixels.empty()) pictureOf(d.image, d.colours, picture);
  const bool ok = !picture.rgb.empty() && host().screenshot(path, picture);
  if (tracing()) traceLine("screenshot " + path + (ok ? " " + frameHash(d.image, d.colours) : " failed"));
  if (!ok && picture.rgb.empty()) sayProblem("no screenshot " + fullPath(path) + ": no picture yet");
  if (!ok && !picture.rgb.empty()) sayProblem(fileMessage(path, "written", 0));
  return ok;
}

void screenshotAtNextKeyWait(const std::string& path) { display().atKeyWait.push_back(path); }

void keyWaitStarted() {
  auto paths = std::move(display().atKeyWait);
  display().atKeyWait.clear();
  for (const std::string& path : paths) takeScreenshot(path);
}

void displayModeChanged() {
  Display& d = display();
  d.nextRetrace = vgaGraphics() ? nextRetraceAfter(now()) : kNever;
  rescheduled();
}

void initDisplay() {
  display() = Display{};
  addTimedDevice({nextDue, service});
}

}  // namespace pc
