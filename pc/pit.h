/*
 * Shares the PIT's input clock rate and channel 0's current divisor.
 */
#pragma once
#include <cstdint>

namespace pc {

constexpr int64_t kPitHz = 1193182;
int64_t pitDivisor();

}  // namespace pc
