/*
 * Reads and writes the logo's point list. decodeLogoPoints checks the stated count against the
 * bytes present before it reads any point. encodeLogoPoints writes the count and the coordinates
 * in the same little-endian layout, so a list of at most 32767 points decoded from its output
 * comes back unchanged.
 */
#include "formats/logo_points.h"

#include <algorithm>

#include "formats/little_endian.h"

bool decodeLogoPoints(const std::vector<uint8_t>& bytes, std::vector<LogoPoint>& points, std::string& warning) {
  warning.clear();
  points.clear();
  if (bytes.size() < static_cast<size_t>(kLogoCountBytes)) return false;
  // The count is signed, so FFFFh reads as −1. A negative count never exceeds room, so it gets
  // past the check below, gives count 0 and the warning, and the call returns true with no points.
  const int32_t stated = static_cast<int16_t>(readLittle16(bytes.data()));
  const int32_t room = static_cast<int32_t>((bytes.size() - kLogoCountBytes) / kLogoPointBytes);
  if (stated > room) return false;
  const int32_t count = std::max(stated, 0);
  if (count != stated) warning = "states " + std::to_string(stated) + " points; none loaded";
  points.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t* at = bytes.data() + kLogoCountBytes + static_cast<size_t>(i) * kLogoPointBytes;
    auto field = [at](int offset) { return static_cast<int16_t>(readLittle16(at + offset)); };
    points.push_back({field(0), field(2), field(4)});
  }
  return true;
}

std::vector<uint8_t> encodeLogoPoints(const std::vector<LogoPoint>& points) {
  std::vector<uint8_t> bytes(kLogoCountBytes + points.size() * kLogoPointBytes);
  writeLittle16(bytes.data(), static_cast<uint16_t>(points.size()));
  uint8_t* at = bytes.data() + kLogoCountBytes;
  for (const LogoPoint& p : points) {
    for (int16_t v : {p.x, p.y, p.z}) {
      writeLittle16(at, static_cast<uint16_t>(v));
      at += 2;
    }
  }
  return bytes;
}
