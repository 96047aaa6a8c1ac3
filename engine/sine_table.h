// The sine table of the circular and wavy movements: 1024 signed bytes, entry d holding
// 127 × sin(d°) rounded to the nearest whole number, repeating every 360 entries. The cosine of
// angle a is entry a + 90.
#pragma once
#include <array>
#include <cstdint>

constexpr int32_t kSineEntries = 1024;

extern const std::array<int8_t, kSineEntries> sineTable;

// Entry a, which must be 0-1023 (debug builds stop; others read 0). Callers pass angles 0-359.
int32_t sinLookup(int32_t a);
// Entry a + 90, which must be 0-1023 likewise.
int32_t cosLookup(int32_t a);
