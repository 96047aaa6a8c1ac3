// Presents the VGA's picture to the host at each vertical retrace when it changed, and takes
// the screenshots the host options ask for.
#include <cstdio>
#include <string>
#include <vector>

#include "pc/devices.h"
#include "pc/display.h"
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

std::string pictureHash(const Picture& picture) {
  Fnv fnv;
  for (uint32_t pixel : picture.rgb) {
    fnv.mix(static_cast<uint8_t>(pixel >> 16));
    fnv.mix(static_cast<uint8_t>(pixel >> 8));
    fnv.mix(static_cast<uint8_t>(pixel));
  }
  return fnv.hex();
}

std::string indexImageHash(const IndexImage& image) {
  Fnv fnv;
  for (uint8_t index : image.pixels) fnv.mix(index);
  return fnv.hex();
}

void presentIfChanged() {
  if (!vgaGraphics() || !displayChanged()) return;
  markPresented();
  const Picture picture = renderPicture();
  if (tracing()) {
    traceLine("frame " + std::to_string(picture.width) + "x" + std::to_string(picture.height) + " " +
              pictureHash(picture));
  }
  host().present(picture);
}

bool takeScreenshot(const std::string& path) {
  const Picture picture = renderPicture();
  const bool ok = !picture.rgb.empty() && host().screenshot(path, picture);
  if (tracing()) traceLine("screenshot " + path + (ok ? " " + pictureHash(picture) : " failed"));
  if (!ok) std::fprintf(stderr, "pelk: screenshot %s could not be written\n", path.c_str());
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
