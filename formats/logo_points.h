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
// The most points make_logo puts in the logo. The title makes a dot of every point, each listed
// from slot 100-107 up among the attract stage's enemies in the object list's 400 slots: the
// logo keeps to 90 so that the enemies always find slots beside it.
constexpr int32_t kLogoMaxPoints = 90;
// Every point lies closer than this to the origin, so the nearest swing of the logo (distance
// 100) still leaves every dot in front of the viewer after the truncating rotations.
constexpr int32_t kLogoMaxRadius = 97;

// The points of an entry's bytes; false when it is too short for its count (under 2 bytes, or
// fewer whole points than it states). A negative count gives no points; `warning` then says so
// (empty otherwise). Bytes past the stated points are not read.
bool decodeLogoPoints(const std::vector<uint8_t>& bytes, std::vector<LogoPoint>& points, std::string& warning);
std::vector<uint8_t> encodeLogoPoints(const std::vector<LogoPoint>& points);
