// The headless host: virtual time, no window; screenshots are the picture itself.
#include "pc/host.h"
#include "pc/machine.h"
#include "pc/png.h"

namespace pc {
namespace {

class HeadlessHost final : public Host {
 public:
  bool realTime() const override { return false; }
  void waitUntil(int64_t) override {}
  void present(const Picture&) override {}
  bool screenshot(const std::string& path, const Picture& picture) override {
    return writePngRgb(path, picture.width, picture.height, picture.rgb);
  }
};

}  // namespace

int64_t Host::nextEvent() const { return kNever; }

std::unique_ptr<Host> makeHeadlessHost() { return std::make_unique<HeadlessHost>(); }

}  // namespace pc
