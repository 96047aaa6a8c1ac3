// A 128-entry table indexed by scan code. Codes come from the keyboard and from pelk.cfg, whose
// bytes hold 0-255; an index outside 0-127 reads 0 and a write through it goes nowhere.
#pragma once
#include <cstdint>
#include <cstring>

#include "pc/scan_codes.h"

class KeyTable {
 public:
  uint8_t& operator[](int code) {
    if (code >= 0 && code < kSize) return entries_[code];
    scratch_ = 0;
    return scratch_;
  }
  uint8_t operator[](int code) const { return code >= 0 && code < kSize ? entries_[code] : 0; }
  void clear() { std::memset(entries_, 0, sizeof entries_); }

  static constexpr int kSize = scan::kCodes;

 private:
  uint8_t entries_[kSize]{};
  uint8_t scratch_ = 0;
};
