/*
 * Every value starts from hashPoint on integer lattice coordinates and a seed. valueNoise3 blends
 * the eight corners of a cell using smoothed fractions. Tiled noise wraps lattice coordinates so
 * edges repeat. Fractal sums add octaves at double the frequency and half the weight. ArtRandom is
 * a separate xorshift source for placing things.
 */
#include "tools/art/kit/noise.h"

#include <cmath>
#include <initializer_list>

namespace {

// The smoothstep curve has zero slope at 0 and 1, so neighbouring cells join without creases.
double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

double lerp(double a, double b, double t) { return a + (b - a) * t; }

int32_t floorToInt(double v) { return static_cast<int32_t>(std::floor(v)); }

// C++ % keeps the sign of v, so -1 % 4 is -1; adding the period turns it into 3.
int32_t wrap(int32_t v, int32_t period) {
  const int32_t m = v % period;
  return m < 0 ? m + period : m;
}

}  // namespace

uint32_t hashPoint(int32_t x, int32_t y, int32_t z, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u;
  for (int32_t v : {x, y, z}) {
    h ^= static_cast<uint32_t>(v) + 0x7F4A7C15u + (h << 6) + (h >> 2);
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
  }
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

double hashUnit(int32_t x, int32_t y, int32_t z, uint32_t seed) {
  // The top 24 bits divided by 2^24 give a value in [0, 1).
  return static_cast<double>(hashPoint(x, y, z, seed) >> 8) / 16777216.0;
}

double valueNoise(double x, double y, uint32_t seed) { return valueNoise3(x, y, 0.0, seed); }

double valueNoise3(double x, double y, double z, uint32_t seed) {
  const int32_t x0 = floorToInt(x), y0 = floorToInt(y), z0 = floorToInt(z);
  const double tx = smooth(x - x0), ty = smooth(y - y0), tz = smooth(z - z0);
  double layer[2];
  // Each of the two z layers is blended bilinearly, and then the layers are blended along z.
  for (int k = 0; k < 2; ++k) {
    const double a = hashUnit(x0, y0, z0 + k, seed), b = hashUnit(x0 + 1, y0, z0 + k, seed);
    const double c = hashUnit(x0, y0 + 1, z0 + k, seed), d = hashUnit(x0 + 1, y0 + 1, z0 + k, seed);
    layer[k] = lerp(lerp(a, b, tx), lerp(c, d, tx), ty);
  }
  return lerp(layer[0], layer[1], tz);
}

double tiledNoise(double x, double y, int32_t period, uint32_t seed) {
  if (period < 1) period = 1;
  const int32_t x0 = floorToInt(x), y0 = floorToInt(y);
  const double tx = smooth(x - x0), ty = smooth(y - y0);
  // Wrapping the corner coordinates makes x and x + period hash the same lattice points, so the
  // noise repeats.
  const int32_t xa = wrap(x0, period), xb = wrap(x0 + 1, period);
  const int32_t ya = wrap(y0, period), yb = wrap(y0 + 1, period);
  const double a = hashUnit(xa, ya, 0, seed), b = hashUnit(xb, ya, 0, seed);
  const double c = hashUnit(xa, yb, 0, seed), d = hashUnit(xb, yb, 0, seed);
  return lerp(lerp(a, b, tx), lerp(c, d, tx), ty);
}

double fractalNoise(double x, double y, int octaves, uint32_t seed) { return fractalNoise3(x, y, 0.0, octaves, seed); }

double fractalNoise3(double x, double y, double z, int octaves, uint32_t seed) {
  double sum = 0.0, weight = 1.0, total = 0.0, scale = 1.0;
  for (int o = 0; o < octaves; ++o) {
    // Each octave's seed is offset by 101·o. Weights run 1, 0.5, 0.25, so three octaves total
    // 1.75, and dividing by that keeps the sum in [0, 1). Zero octaves return 0.
    sum += weight * valueNoise3(x * scale, y * scale, z * scale, seed + static_cast<uint32_t>(o) * 101u);
    total += weight;
    weight *= 0.5;
    scale *= 2.0;
  }
  return total > 0.0 ? sum / total : 0.0;
}

double tiledFractalNoise(double x, double y, int32_t period, int octaves, uint32_t seed) {
  double sum = 0.0, weight = 1.0, total = 0.0;
  int32_t scale = 1;
  for (int o = 0; o < octaves; ++o) {
    // The period is doubled along with the frequency, so every octave still repeats after `period`
    // units of the original x.
    sum += weight * tiledNoise(x * scale, y * scale, period * scale, seed + static_cast<uint32_t>(o) * 101u);
    total += weight;
    weight *= 0.5;
    scale *= 2;
  }
  return total > 0.0 ? sum / total : 0.0;
}

uint32_t ArtRandom::next() {
  // xorshift32: small, fast and the same everywhere.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Any n of 1 or less gives 0; otherwise the result is next() modulo n.
int ArtRandom::below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }

double ArtRandom::unit() { return static_cast<double>(next() >> 8) / 16777216.0; }

double tileNoise(double x, double y, int cellsPerTile, uint32_t seed, int octaves) {
  // cellsPerTile lattice cells span the 16 pixels. With 4 cells the scale is 0.25, so x = 16 maps
  // to 4, which is the period, and the tile repeats. Subtracting 0.5 centres the result on zero.
  const double scale = static_cast<double>(cellsPerTile) / kGroundTilePixels;
  return tiledFractalNoise(x * scale, y * scale, cellsPerTile, octaves, seed) - 0.5;
}
