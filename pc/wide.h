// 128-bit intermediate for exact time conversions (ns × rate never overflows).
#pragma once

namespace pc {
__extension__ using Wide = __int128;
}  // namespace pc
