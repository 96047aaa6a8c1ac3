#include "engine/sine_table.h"

#include <cassert>

namespace {

constexpr double kPi = 3.14159265358979323846;

// sin of an angle 0-90 degrees by its Taylor series, exact to the last bits of a double there.
constexpr double sineOfQuarterDegrees(int32_t degrees) {
  const double x = degrees * kPi / 180.0;
  double term = x, sum = x;
  for (int n = 1; n < 15; ++n) {
    term *= -x * x / ((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

constexpr double sineOfDegrees(int32_t degrees) {
  if (degrees <= 90) return sineOfQuarterDegrees(degrees);
  if (degrees <= 180) return sineOfQuarterDegrees(180 - degrees);
  return -sineOfDegrees(degrees - 180);
}

// Rounded to the nearest, except where 127 × sin is exactly halfway (±63.5): the table was made
// with these four values, and its users rely on them.
struct Pinned {
  int32_t degrees;
  int8_t value;
};
constexpr Pinned kHalfway[] = {{30, 63}, {150, 64}, {210, -64}, {330, -64}};

constexpr int8_t entry(int32_t degrees) {
  for (const Pinned& p : kHalfway)
    if (p.degrees == degrees) return p.value;
  const double v = 127.0 * sineOfDegrees(degrees);
  const double magnitude = v < 0 ? -v : v;
  auto whole = static_cast<int32_t>(magnitude);
  if (magnitude - whole >= 0.5) ++whole;
  return static_cast<int8_t>(v < 0 ? -whole : whole);
}

constexpr std::array<int8_t, kSineEntries> makeTable() {
  std::array<int8_t, kSineEntries> table{};
  for (int32_t d = 0; d < kSineEntries; ++d) table[d] = entry(d % 360);
  return table;
}

int32_t at(int32_t index) {
  assert(index >= 0 && index < kSineEntries && "the sine table is read at 0-1023 and does not wrap");
  if (index < 0 || index >= kSineEntries) return 0;
  return sineTable[index];
}

}  // namespace

constinit const std::array<int8_t, kSineEntries> sineTable = makeTable();

int32_t sinLookup(int32_t a) { return at(a); }
int32_t cosLookup(int32_t a) { return at(a + 90); }
