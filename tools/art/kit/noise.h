// Deterministic noise for the art kit: every value comes from integer hashing of its lattice
// point and a seed, so the same seed always paints the same picture on every machine.
#pragma once
#include <cstdint>

// A well-mixed 32-bit hash of three integers and a seed.
uint32_t hashPoint(int32_t x, int32_t y, int32_t z, uint32_t seed);
// The same as a number in [0, 1).
double hashUnit(int32_t x, int32_t y, int32_t z, uint32_t seed);

// Smooth value noise in [0, 1) over the plane, one lattice cell a unit.
double valueNoise(double x, double y, uint32_t seed);
// The same with a third coordinate (time, for animations).
double valueNoise3(double x, double y, double z, uint32_t seed);
// Value noise that repeats every `period` units in x and in y (period ≥ 1), for tiles whose
// edges must meet their neighbours'.
double tiledNoise(double x, double y, int32_t period, uint32_t seed);

// Fractal sums of several octaves, each half the size and weight of the one before, in [0, 1).
double fractalNoise(double x, double y, int octaves, uint32_t seed);
double fractalNoise3(double x, double y, double z, int octaves, uint32_t seed);
double tiledFractalNoise(double x, double y, int32_t period, int octaves, uint32_t seed);

// Ground tiles: noise over a 16-pixel tile that repeats every tile, `cellsPerTile` cells across
// it, in [−0.5, 0.5), so that what two neighbouring tiles paint meets at their edge.
constexpr int kGroundTilePixels = 16;
double tileNoise(double x, double y, int cellsPerTile, uint32_t seed, int octaves = 3);

// The blend of four corner values at (u, w) within their square, each in 0…1.
inline double bilinear(double tl, double tr, double bl, double br, double u, double w) {
  return (tl * (1 - u) + tr * u) * (1 - w) + (bl * (1 - u) + br * u) * w;
}

// A small deterministic random source for placing things (the standard LCG of the game is not
// used here: art is made at build time, not at play time).
class ArtRandom {
 public:
  explicit ArtRandom(uint32_t seed) : state_(seed * 2654435761u + 12345u) {
    if (state_ == 0) state_ = 1;
  }
  uint32_t next();
  // [0, n) for n ≥ 1.
  int below(int n);
  // [0, 1).
  double unit();
  // [lo, hi).
  double between(double lo, double hi) { return lo + (hi - lo) * unit(); }

 private:
  uint32_t state_;
};
