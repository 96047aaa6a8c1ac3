// The window's present: a picture stretched nearest-neighbour into an image the size of the
// default window (the largest whole multiple of its 4:3 shape on a 1280 x 1024 screen, as
// under the benchmarks' virtual X server), against a plain memcpy of as many bytes. Each is
// timed `presents` times in turn; prints their medians and the ratio, and exits 1 when the
// stretch takes more than `limit` times the copy (default 1.5) at any size.
//
//   stretch_bench [presents] [limit]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pc/sdl/window_geometry.h"
#include "tests/bench/bench_clock.h"

namespace {

using pc::sdl::Size;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

template <typename Work>
double milliseconds(Work work) {
  const double start = realSeconds();
  work();
  return (realSeconds() - start) * 1000;
}

// Returns the stretch's time over the copy's.
double measure(Size picture, int presents) {
  const Size corrected = pc::sdl::correctedSize(picture.width, picture.height, 1.2, true);
  const int scale = pc::sdl::windowScale(0, corrected, {1280, 1024});
  const Size window{corrected.width * scale, corrected.height * scale};
  const pc::sdl::Rect rect = pc::sdl::outputRect(corrected, window);
  const auto pitch = static_cast<ptrdiff_t>(window.width) * 4;
  const size_t bytes = static_cast<size_t>(pitch) * static_cast<size_t>(window.height);

  std::vector<uint32_t> pixels(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFFu;
  const std::vector<int> columns = pc::sdl::nearestMap(picture.width, rect.width);
  const std::vector<int> rows = pc::sdl::nearestMap(picture.height, rect.height);
  std::vector<uint8_t> image(bytes, 1), other(bytes, 2);
  uint8_t* topLeft = image.data() + rect.y * pitch + rect.x * 4;

  std::vector<double> stretches, copies;
  for (int i = 0; i < presents; ++i) {
    stretches.push_back(milliseconds([&] {
      pc::sdl::stretchPicture(pixels, picture.width, {0, picture.height}, columns, rows, topLeft, pitch, 0);
    }));
    copies.push_back(milliseconds([&] { std::memcpy(image.data(), other.data(), bytes); }));
  }
  const double stretch = median(stretches), copy = median(copies);
  std::printf("%dx%d onto %dx%d (%.2f MB): stretch %.3f ms, memcpy %.3f ms, %.2f times the copy\n", picture.width,
              picture.height, window.width, window.height, static_cast<double>(bytes) / 1e6, stretch, copy,
              stretch / copy);
  return stretch / copy;
}

}  // namespace

int main(int argc, char** argv) {
  const int presents = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
  const double limit = argc > 2 ? std::atof(argv[2]) : 1.5;
  std::printf("medians of %d presents each, stretch and copy in turn:\n", presents);
  double worst = 0;
  for (const Size picture : {Size{256, 200}, Size{320, 200}}) worst = std::max(worst, measure(picture, presents));
  const bool ok = worst <= limit;
  std::printf("%s: the stretch takes at most %.2f times the copy, %s the limit of %.2f\n", ok ? "ok" : "too slow",
              worst, ok ? "within" : "over", limit);
  return ok ? 0 : 1;
}
