// The logo's model, "pelk.dot": a signed 16-bit count n, then n points of three signed 16-bit
// coordinates x, y, z, little-endian. y is the depth once the logo has turned; +z is up. The
// tool that makes the entry and the title that reads it share this codec.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct LogoPoint {
  int16_t x, y, z;
  bool operator==(const LogoPoint&) const = default;
};

constexpr int32_t kLogoCountBytes = 2;
constexpr int32_t kLogoPointBytes = 6;
// The most dots the logo may have: each takes a list slot from 100 up, and the enemies above them
// need the rest.
constexpr int32_t kLogoMaxPoints = 90;
// Every point lies closer than this to the origin, so the nearest swing of the logo (distance
// 100) still leaves every dot in front of the viewer after the truncating rotations.
constexpr int32_t kLogoMaxRadius = 97;

// The points of an entry's bytes; false when it is too short for its count (under 2 bytes). A
// count past the whole points present or past kLogoMaxPoints is cut to them, a negative count
// gives no points; `warning` then says what was cut (empty when nothing was).
bool decodeLogoPoints(const std::vector<uint8_t>& bytes, std::vector<LogoPoint>& points, std::string& warning);
std::vector<uint8_t> encodeLogoPoints(const std::vector<LogoPoint>& points);
