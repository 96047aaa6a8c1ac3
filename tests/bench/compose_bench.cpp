// The two-layer composer against the plain copy to the screen: the 256 × 200 picture of a view
// under an upper layer that is all clear, sparse like stage 6's (crags at the sides, a girder now
// and then), or drawn everywhere. Prints pictures per second of each on one core.
//
//   compose_bench [pictures]
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/back_buffer.h"
#include "engine/compose_frame.h"
#include "tests/bench/bench_clock.h"

namespace {

// `pictures` pictures at cameras 0 … 63 in turn; returns pictures a second.
template <typename Draw>
double rate(int pictures, Draw draw) {
  const double start = realSeconds();
  for (int i = 0; i < pictures; ++i) draw(i % 64);
  return pictures / (realSeconds() - start);
}

}  // namespace

int programMain(int argc, char** argv) {
  const int pictures = argc > 1 ? std::atoi(argv[1]) : 20000;
  std::mt19937 random(6);
  for (uint8_t& b : viewRing) b = static_cast<uint8_t>(1 + random() % 255);
  const size_t ringBytes = size_t{kRingPositions} * kPlayfieldWidth;
  std::vector<uint8_t> clear(ringBytes, 0), sparse(ringBytes, 0), full(ringBytes);
  for (size_t line = 0; line < kRingPositions; ++line)
    for (size_t x = 0; x < kPlayfieldWidth; ++x) {
      const bool crag = x < 40 + line % 23 || x > 290 - line % 17, girder = line % 90 < 16;
      sparse[line * kPlayfieldWidth + x] = crag || girder ? static_cast<uint8_t>(1 + random() % 255) : 0;
      full[line * kPlayfieldWidth + x] = static_cast<uint8_t>(1 + random() % 255);
    }
  const double copy = rate(pictures, [](int camera) { presentFrame(viewRing, camera); });
  std::printf("plain copy (presentFrame): %.0f pictures a second\n", copy);
  for (const auto& [name, upper] : {std::pair{"clear", &clear}, {"sparse", &sparse}, {"drawn everywhere", &full}}) {
    const uint8_t* top = upper->data() + 7 * kPlayfieldWidth;
    const double composed = rate(pictures, [&](int camera) { composeFrame(viewRing, top, camera); });
    std::printf("composeFrame, upper layer %s: %.0f pictures a second (%.1f x the copy's time)\n", name, composed,
                copy / composed);
  }
  return 0;
}
