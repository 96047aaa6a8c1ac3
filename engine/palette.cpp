/*
 * Keeps two tables of red, green and blue per entry: `current`, which the DAC follows, and
 * `target`, which changes the screen only when it is applied or faded to. Every setter cuts its
 * range with cutRange or countRange and masks each component. Writes to `current` upload the range
 * they touched, and the target setters upload nothing.
 */
#include "engine/palette.h"

#include <algorithm>
#include <cstring>

#include "pc/machine.h"
#include "pc/ports.h"
#include "pc/soundkit.h"

Palette palette;

namespace {

constexpr int kEntries = 256;

// Keeps the low 6 bits, so 0x7F is stored as 0x3F.
uint8_t component(uint8_t v) { return v & 0x3F; }

// Entries first … end − 1 cut to 0-255.
struct Range {
  int first;
  int end;
  bool empty() const { return end <= first; }
};

Range cutRange(int first, int end) { return {std::max(first, 0), std::min(end, kEntries)}; }
// A count of zero or less is empty. Otherwise the end is first + count before cutting, so first −5
// with count 10 gives entries 0-4.
Range countRange(int first, int count) { return count <= 0 ? Range{0, 0} : cutRange(first, first + count); }

// Entry i takes triple i − rgbFirst of the source, so when the start was cut below 0 the leading
// source triples are skipped, not shifted down.
void copyComponents(uint8_t* table, Range r, const uint8_t* rgb, int rgbFirst) {
  for (int i = r.first; i < r.end; ++i)
    for (int c = 0; c < 3; ++c) table[i * 3 + c] = component(rgb[(i - rgbFirst) * 3 + c]);
}

void fill(uint8_t* table, Range r, uint8_t red, uint8_t green, uint8_t blue) {
  for (int i = r.first; i < r.end; ++i) {
    table[i * 3] = component(red);
    table[i * 3 + 1] = component(green);
    table[i * 3 + 2] = component(blue);
  }
}

void grey(uint8_t* table) {
  for (int i = 0; i < kEntries; ++i) {
    uint8_t* e = table + i * 3;
    // Weighted 30/59/11 in percent. The weights sum to 100, so the result stays within 0-63: (63,
    // 0, 0) becomes 18.
    const auto g = static_cast<uint8_t>((30 * e[0] + 59 * e[1] + 11 * e[2]) / 100);
    e[0] = e[1] = e[2] = g;
  }
}

}  // namespace

// Selects the write index first, and the three component writes then go to that entry. Each call
// waits for a fresh blanking interval, so uploading all 256 entries spans 256 intervals.
void setDacColor(int index, uint8_t r, uint8_t g, uint8_t b) {
  outp(0x3C8, static_cast<uint8_t>(index));
  // Wait for the start of the next blanking interval, so the DAC changes only while blanked.
  while (inp(0x3DA) & 0x01) {
  }
  while (!(inp(0x3DA) & 0x01)) {
  }
  outp(0x3C9, r);
  outp(0x3C9, g);
  outp(0x3C9, b);
}

void Palette::upload(int first, int end) const {
  for (int i = first; i < end; ++i) setDacColor(i, current[i * 3], current[i * 3 + 1], current[i * 3 + 2]);
}

void Palette::setTargetColor(int16_t index, uint8_t r, uint8_t g, uint8_t b) {
  fill(target, countRange(index, 1), r, g, b);
}

void Palette::setTargetRange(int16_t first, int16_t count, const uint8_t* rgb) {
  copyComponents(target, countRange(first, count), rgb, first);
}

void Palette::setTarget(const uint8_t* rgb) { copyComponents(target, {0, kEntries}, rgb, 0); }

void Palette::fillTargetRange(int16_t first, int16_t end, uint8_t r, uint8_t g, uint8_t b) {
  fill(target, cutRange(first, end), r, g, b);
}

void Palette::applyTarget() {
  std::memcpy(current, target, sizeof current);
  upload(0, kEntries);
}

void Palette::applyTargetRange(int16_t first, int16_t count) {
  const Range r = countRange(first, count);
  if (r.empty()) return;
  std::memcpy(current + r.first * 3, target + r.first * 3, static_cast<size_t>(r.end - r.first) * 3);
  upload(r.first, r.end);
}

void Palette::setColor(int16_t index, uint8_t r, uint8_t g, uint8_t b) {
  const Range range = countRange(index, 1);
  fill(current, range, r, g, b);
  upload(range.first, range.end);
}

void Palette::setColorRange(int16_t first, int16_t count, const uint8_t* rgb) {
  const Range r = countRange(first, count);
  copyComponents(current, r, rgb, first);
  upload(r.first, r.end);
}

void Palette::setColors(const uint8_t* rgb) {
  copyComponents(current, {0, kEntries}, rgb, 0);
  upload(0, kEntries);
}

void Palette::fillColorRange(int16_t first, int16_t end, uint8_t r, uint8_t g, uint8_t b) {
  const Range range = cutRange(first, end);
  fill(current, range, r, g, b);
  upload(range.first, range.end);
}

void Palette::getColor(int16_t index, uint8_t& r, uint8_t& g, uint8_t& b) const {
  if (index < 0 || index >= kEntries) return;
  r = current[index * 3];
  g = current[index * 3 + 1];
  b = current[index * 3 + 2];
}

// Writes triple i − first of `rgb`, matching setColorRange, and leaves the parts of `rgb` outside
// the cut range untouched.
void Palette::getColorRange(int16_t first, int16_t count, uint8_t* rgb) const {
  const Range r = countRange(first, count);
  for (int i = r.first; i < r.end; ++i) std::memcpy(rgb + (i - first) * 3, current + i * 3, 3);
}

void Palette::getColors(uint8_t* rgb) const { std::memcpy(rgb, current, sizeof current); }

// Moves every entry one place toward `first` and puts the first entry at the end: A B C becomes B
// C A, where rotateRangeRight gives C A B.
void Palette::rotateRangeLeft(int16_t first, int16_t count) {
  const Range r = countRange(first, count);
  if (r.empty()) return;
  uint8_t* begin = current + r.first * 3;
  std::rotate(begin, begin + 3, current + r.end * 3);
  upload(r.first, r.end);
}

void Palette::rotateRangeRight(int16_t first, int16_t count) {
  const Range r = countRange(first, count);
  if (r.empty()) return;
  uint8_t* begin = current + r.first * 3;
  uint8_t* end = current + r.end * 3;
  std::rotate(begin, end - 3, end);
  upload(r.first, r.end);
}

// Moves each component one step toward its target. Components are 0-63, so 63 steps bring any
// entry to its target.
void Palette::fadeStep() {
  for (int i = 0; i < 768; ++i) {
    if (current[i] > target[i]) --current[i];
    if (current[i] < target[i]) ++current[i];
  }
  upload(0, kEntries);
}

// Runs 64 passes, each followed by a wait of `ticks` timer ticks spent in idle. A tick count of 0
// or less fades without waiting.
void Palette::fadeToTarget(int32_t ticks) {
  for (int pass = 0; pass < 64; ++pass) {
    fadeStep();
    const int32_t start = tickCount;
    while (tickCount - start < ticks) idle();
  }
}

void Palette::greyTarget() { grey(target); }

void Palette::greyColors() {
  grey(current);
  upload(0, kEntries);
}
