// The title's logo model, "pelk.dot", on any entry: the decoder refuses an entry shorter than its
// count, says when the count is negative, and what it keeps comes back the same through the
// encoder. Every point it keeps, at every turn and distance the spinner reaches,
// projects inside the view.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/logo_points.h"
#include "title/logo.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  std::vector<LogoPoint> points;
  std::string warning;
  if (!decodeLogoPoints(bytes, points, warning)) {
    // Refused only when too short for its count: under the count's bytes, or fewer whole points.
    check(points.empty());
    if (size < static_cast<size_t>(kLogoCountBytes)) return 0;
    const auto stated = static_cast<int16_t>(data[0] | data[1] << 8);
    check(stated > 0 && static_cast<size_t>(stated) > (size - kLogoCountBytes) / kLogoPointBytes);
    return 0;
  }
  const size_t room = (size - kLogoCountBytes) / kLogoPointBytes;
  check(points.size() <= room);
  const auto stated = static_cast<int16_t>(data[0] | data[1] << 8);
  check(warning.empty() == (stated >= 0 && static_cast<size_t>(stated) == points.size()));
  std::vector<LogoPoint> again;
  std::string none;
  check(decodeLogoPoints(encodeLogoPoints(points), again, none) && again == points && none.empty());

  // The spinner's range: angle A in steps of 2, angle B in steps of 3, the distance 100 … 1000;
  // these meet every sign of the sines and both ends of the distance.
  for (int32_t zoom : {100, 256, 1000}) check(logoLayer(zoom).frame != nullptr);
  for (const LogoPoint& point : points)
    for (int32_t angleA : {0, 44, 134, 226, 316})
      for (int32_t angleB : {0, 93, 180, 273})
        for (int32_t zoom : {100, 1000}) {
          LogoState state;
          state.angleA = angleA;
          state.angleB = angleB;
          state.zoom = zoom;
          const LogoPosition at = projectLogoPoint(point, state);
          check(at.x >= 0 && at.x <= 320 && at.y >= 0 && at.y <= 200);
        }
  return 0;
}
