// The shown and target colours of the 256 palette entries, with fades, greying and cycling.
// Components are 6-bit DAC values; every component stored is masked to 6 bits, as the DAC does.
#pragma once
#include <cstdint>

// Writes one DAC entry at the start of the next blanking interval.
void setDacColor(int index, uint8_t r, uint8_t g, uint8_t b);

// Entry indexes, counts and range ends are 16-bit signed values as the callers pass them.
// Every range is cut to entries 0-255; an empty range changes and uploads nothing.
struct Palette {
  uint8_t current[768];
  uint8_t target[768];

  void setTargetColor(int16_t index, uint8_t r, uint8_t g, uint8_t b);
  void setTargetRange(int16_t first, int16_t count, const uint8_t* rgb);
  void setTarget(const uint8_t* rgb);
  void fillTargetRange(int16_t first, int16_t end, uint8_t r, uint8_t g, uint8_t b);
  void applyTarget();
  void applyTargetRange(int16_t first, int16_t count);
  void setColor(int16_t index, uint8_t r, uint8_t g, uint8_t b);
  void setColorRange(int16_t first, int16_t count, const uint8_t* rgb);
  void setColors(const uint8_t* rgb);
  void fillColorRange(int16_t first, int16_t end, uint8_t r, uint8_t g, uint8_t b);
  void getColor(int16_t index, uint8_t& r, uint8_t& g, uint8_t& b) const;
  void getColorRange(int16_t first, int16_t count, uint8_t* rgb) const;
  void getColors(uint8_t* rgb) const;
  void rotateRangeLeft(int16_t first, int16_t count);
  void rotateRangeRight(int16_t first, int16_t count);
  void fadeToTarget(int32_t ticks);
  void fadeStep();
  void greyTarget();
  void greyColors();

 private:
  void upload(int first, int end) const;
};

extern Palette palette;
