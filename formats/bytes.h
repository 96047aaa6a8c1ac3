// Little-endian fields in a byte buffer, never read or written past its end. Our files are
// laid out for the 386: multi-byte fields low byte first, no padding.
#pragma once
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>

// Reads fields one after another. A field that does not fit in the bytes left is not read:
// the destination keeps its value, and every later read fails too, as at the end of a file.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  template <std::integral T>
  bool read(T& value) {
    const uint8_t* at = take(sizeof(T));
    if (!at) return false;
    std::make_unsigned_t<T> v = 0;
    for (size_t i = sizeof(T); i-- > 0;) v = static_cast<std::make_unsigned_t<T>>((v << 8) | at[i]);
    value = static_cast<T>(v);
    return true;
  }

  bool read(std::span<uint8_t> out) {
    const uint8_t* at = take(out.size());
    if (!at) return false;
    std::copy_n(at, out.size(), out.begin());
    return true;
  }

  bool skip(size_t count) { return take(count) != nullptr; }
  size_t position() const { return position_; }
  bool failed() const { return failed_; }

 private:
  const uint8_t* take(size_t count) {
    if (failed_ || count > bytes_.size() - position_) {
      failed_ = true;
      return nullptr;
    }
    const uint8_t* at = bytes_.data() + position_;
    position_ += count;
    return at;
  }

  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
  bool failed_ = false;
};

// Writes fields one after another; a field that does not fit is not written and every later
// write fails too.
class ByteWriter {
 public:
  explicit ByteWriter(std::span<uint8_t> bytes) : bytes_(bytes) {}

  template <std::integral T>
  bool write(T value) {
    uint8_t* at = take(sizeof(T));
    if (!at) return false;
    auto v = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i, v = static_cast<std::make_unsigned_t<T>>(v >> 8))
      at[i] = static_cast<uint8_t>(v);
    return true;
  }

  bool write(std::span<const uint8_t> in) {
    uint8_t* at = take(in.size());
    if (!at) return false;
    std::copy(in.begin(), in.end(), at);
    return true;
  }

  size_t position() const { return position_; }
  bool failed() const { return failed_; }

 private:
  uint8_t* take(size_t count) {
    if (failed_ || count > bytes_.size() - position_) {
      failed_ = true;
      return nullptr;
    }
    uint8_t* at = bytes_.data() + position_;
    position_ += count;
    return at;
  }

  std::span<uint8_t> bytes_;
  size_t position_ = 0;
  bool failed_ = false;
};
