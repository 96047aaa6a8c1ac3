#include "pc/sdl/window_geometry.h"

#include <algorithm>
#include <cmath>

namespace pc::sdl {

Size correctedSize(int width, int height, double pixelAspect, bool aspect) {
  if (!aspect || !(pixelAspect > 0.0)) return {width, height};
  return {width, std::max(1, static_cast<int>(std::lround(height * pixelAspect)))};
}

int fittingScale(Size corrected, Size bounds) {
  if (corrected.width <= 0 || corrected.height <= 0) return 1;
  return std::max(1, std::min(bounds.width / corrected.width, bounds.height / corrected.height));
}

int windowScale(int option, Size corrected, Size usableDesktop) {
  return option > 0 ? option : fittingScale(corrected, usableDesktop);
}

Rect outputRect(Size corrected, Size output) {
  if (corrected.width <= 0 || corrected.height <= 0 || output.width <= 0 || output.height <= 0) return {};
  int width = corrected.width;
  int height = corrected.height;
  if (width <= output.width && height <= output.height) {
    const int scale = fittingScale(corrected, output);
    width *= scale;
    height *= scale;
  } else if (static_cast<long long>(output.width) * corrected.height <=
             static_cast<long long>(output.height) * corrected.width) {
    // Too small even for one copy: shrink to the full width (or height) and keep the shape.
    width = output.width;
    height = static_cast<int>(static_cast<long long>(output.width) * corrected.height / corrected.width);
  } else {
    height = output.height;
    width = static_cast<int>(static_cast<long long>(output.height) * corrected.width / corrected.height);
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
  return {(output.width - width) / 2, (output.height - height) / 2, width, height};
}

std::vector<int> nearestMap(int source, int dest) {
  std::vector<int> map(static_cast<size_t>(std::max(dest, 0)));
  for (int d = 0; d < dest; ++d) map[static_cast<size_t>(d)] = static_cast<int>(static_cast<long long>(d) * source / dest);
  return map;
}

}  // namespace pc::sdl
