// 128-bit intermediate for exact time conversions (ns × rate never overflows), and the
// conversions themselves: in 64 bits whenever the product fits, which is every time but after
// days of PC time, as a 128-bit division is a call that a per-port-access conversion feels.
#pragma once
#include <cstdint>

namespace pc {
__extension__ using Wide = __int128;

struct Quotient {
  int64_t quotient;
  int64_t remainder;
};

// a × b / c and its remainder, truncated toward zero as integer division is.
inline Quotient mulDivMod(int64_t a, int64_t b, int64_t c) {
  if (int64_t product = 0; !__builtin_mul_overflow(a, b, &product)) return {product / c, product % c};
  const Wide product = static_cast<Wide>(a) * b;
  return {static_cast<int64_t>(product / c), static_cast<int64_t>(product % c)};
}

inline int64_t mulDiv(int64_t a, int64_t b, int64_t c) { return mulDivMod(a, b, c).quotient; }

// The least x with x × c ≥ a × b, for c > 0.
inline int64_t mulDivUp(int64_t a, int64_t b, int64_t c) {
  const Quotient q = mulDivMod(a, b, c);
  return q.remainder > 0 ? q.quotient + 1 : q.quotient;
}

}  // namespace pc
