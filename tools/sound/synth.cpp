/*
 * Renders each recipe layer at four times kEffectRate into one shared mix buffer, then low-passes
 * it and keeps every fourth sample. renderRecipe calls renderLayer once per layer with a seed
 * derived from the recipe. Each layer adds its oscillator, noise, crackle or speech, after its
 * ring, filters, drive and amplitude curve, into that mix. Speech may lengthen the sound. The mix
 * is then cut to length, decimated through decimationFilter, scaled to the recipe's peak, faded
 * and stored as unsigned 8-bit samples.
 */
#include "tools/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "tools/sound/speech.h"

namespace {

constexpr int kOversample = 4;
constexpr int kRate = kEffectRate * kOversample;
constexpr double kTwoPi = 2 * std::numbers::pi;

// The noise of each layer comes from its own generator, seeded from the recipe.
class Noise {
 public:
  // A zero state would stay zero under the shifts in next, so a zero seed becomes 1.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  double next() {  // -1 to 1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The state is never zero, so the result lies between -1 + 2^-31 and just under 1.
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

// Smooths the jump of a band-limited edge over one sample on either side of it.
double polyBlep(double t, double dt) {
  // Just after an edge the correction runs from -1 at the edge up to 0 one sample later.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  // Just before an edge the mirror curve (t + 1)² rises from 0 to 1, so the two halves together
  // ease a jump of 2.
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// A state-variable filter (trapezoidal), low- or high-pass, its cut-off moving per sample.
class Filter {
 public:
  double run(double x, double cutoff, double q, bool high) {
    // Clamping to 10 Hz..14400 Hz (0.45 of 32000) keeps the tangent's argument below pi/2, so g
    // stays finite and positive.
    const double g = std::tan(std::numbers::pi * std::clamp(cutoff, 10.0, 0.45 * kRate) / kRate);
    const double k = 1 / q;
    const double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    const double v3 = x - s2_;
    const double v1 = a1 * s1_ + a2 * v3;
    const double v2 = s2_ + a2 * s1_ + a3 * v3;
    s1_ = 2 * v1 - s1_;
    s2_ = 2 * v2 - s2_;
    return high ? x - k * v1 - v2 : v2;
  }

 private:
  double s1_ = 0, s2_ = 0;
};

bool renderLayer(const Layer& layer, uint32_t seed, std::vector<double>& mix, std::string& why) {
  std::vector<double> speech;
  if (layer.source == "speech" && !speak(layer, kRate, speech, why)) return false;
  Noise noise(seed);
  Filter low, high;
  double phase = 0, held = noise.next(), pop = 0;
  // Samples before the layer's start are left as they are; time t counts from the start.
  const auto first = static_cast<size_t>(std::llround(layer.start * kRate));
  for (size_t i = first; i < mix.size(); ++i) {
    const double t = static_cast<double>(i - first) / kRate;
    double frequency = curveAt(layer.pitch, t, true);
    if (layer.vibratoRate > 0)
      frequency *= std::exp2(layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t) / 12);
    if (!layer.notes.empty()) {
      // Each note holds for noteLength seconds; once the notes run out the last one stays.
      const auto n = std::min(static_cast<size_t>(t / layer.noteLength), layer.notes.size() - 1);
      frequency *= std::exp2(layer.notes[n] / 12);
    }
    // The phase advance per sample, e.g. 440 Hz gives 440 / 32000 = 0.01375; capped at 1, the
    // phase never skips a whole cycle.
    const double dt = std::min(frequency / kRate, 1.0);
    phase += dt;
    const bool wrapped = phase >= 1;
    phase -= std::floor(phase);

    double x = 0;
    if (layer.source == "sine") {
      x = std::sin(kTwoPi * phase);
    } else if (layer.source == "square") {
      // shifted is zero where the pulse falls at phase == duty, so the second polyBlep smooths the
      // falling edge. With duty 0.25 the pulse averages -0.5, so it ends up as +1.5 and -0.5.
      double shifted = phase + 1 - layer.duty;
      shifted -= std::floor(shifted);
      // Centred on zero, so a narrow pulse starting again every frame does not thump.
      x = (phase < layer.duty ? 1.0 : -1.0) + polyBlep(phase, dt) - polyBlep(shifted, dt) - (2 * layer.duty - 1);
    } else if (layer.source == "saw") {
      x = 2 * phase - 1 - polyBlep(phase, dt);
    } else if (layer.source == "triangle") {
      x = 1 - 4 * std::fabs(phase - 0.5);
    } else if (layer.source == "noise") {
      // Held for one cycle of the pitch: a low pitch gives the coarse noise of old sound chips.
      if (wrapped || dt >= 1) held = noise.next();
      // At 1000 Hz a new value comes every 32 samples; at 32000 Hz or above, every sample.
      x = held;
    } else if (layer.source == "crackle") {
      // Pops at random, each a few milliseconds of noise dying away.
      pop *= 0.9975;
      // A pop starts with a chance of density / 32000 per sample, about density pops a second, at
      // 0.35 to 1. Decaying by 0.9975 a sample, it is near 8% after 1000 samples (31 ms).
      if ((noise.next() + 1) / 2 < curveAt(layer.density, t) / kRate) pop = 0.35 + 0.65 * (noise.next() + 1) / 2;
      x = pop * noise.next();
    } else if (layer.source == "speech") {
      // The layer ends where its words end instead of running to the end of the mix.
      if (i - first >= speech.size()) break;
      x = speech[i - first];
    }
    if (layer.ring > 0) x *= std::sin(kTwoPi * layer.ring * t);
    // The high-pass runs before the low-pass, and both take layer.resonance as q.
    if (!layer.highpass.empty()) x = high.run(x, curveAt(layer.highpass, t, true), layer.resonance, true);
    if (!layer.lowpass.empty()) x = low.run(x, curveAt(layer.lowpass, t, true), layer.resonance, false);
    // Dividing by tanh(drive) keeps 1 at 1: with drive 2, 0.5 becomes tanh(1) / tanh(2) ≈ 0.79.
    if (layer.drive > 0) x = std::tanh(layer.drive * x) / std::tanh(layer.drive);
    mix[i] += x * curveAt(layer.amp, t);
  }
  return true;
}

// Windowed-sinc low-pass below the 4 kHz the game's samples can hold.
std::vector<double> decimationFilter() {
  constexpr int kTaps = 127;
  // 3700 / 32000 ≈ 0.116 cycles a sample, below the 4000 Hz that 8000 Hz output can hold.
  constexpr double kCutoff = 3700.0 / kRate;
  std::vector<double> taps(kTaps);
  double sum = 0;
  for (int n = 0; n < kTaps; ++n) {
    const double m = n - (kTaps - 1) / 2.0;
    const double sinc = m == 0 ? 2 * kCutoff : std::sin(kTwoPi * kCutoff * m) / (std::numbers::pi * m);
    const double window =
        0.42 - 0.5 * std::cos(kTwoPi * n / (kTaps - 1)) + 0.08 * std::cos(2 * kTwoPi * n / (kTaps - 1));
    taps[static_cast<size_t>(n)] = sinc * window;
    sum += sinc * window;
  }
  // With the taps summing to 1, a constant signal keeps its level.
  for (double& t : taps) t /= sum;
  return taps;
}

}  // namespace

bool renderRecipe(const Recipe& recipe, std::vector<uint8_t>& samples, std::string& why) {
  double length = recipe.length;
  // 96000 samples; layers write into the full buffer and the length is cut afterwards.
  std::vector<double> mix(static_cast<size_t>(std::ceil(3.0 * kRate)), 0.0);  // the longest a sound may be
  for (size_t n = 0; n < recipe.layers.size(); ++n) {
    const Layer& layer = recipe.layers[n];
    // seed * 7919 + n + 1, wrapping in 32 bits: recipe seed 3 gives layers 23758, 23759 and so on.
    if (!renderLayer(layer, recipe.seed * 7919u + static_cast<uint32_t>(n) + 1, mix, why)) return false;
    if (layer.source == "speech") {
      // A spoken cue lasts as long as its words, and a little breath after them.
      size_t end = mix.size();
      while (end > 0 && mix[end - 1] == 0) --end;
      // end is the last non-zero sample of the whole mix so far, earlier layers included; a longer
      // recipe length wins.
      length = std::max(length, static_cast<double>(end) / kRate + 0.05);
    }
  }
  if (length > 3.0) {
    why = "the sound lasts " + std::to_string(length) + " s, more than 3 s";
    return false;
  }
  mix.resize(static_cast<size_t>(std::ceil(length * kRate)));

  const std::vector<double> taps = decimationFilter();
  const size_t half = taps.size() / 2;
  std::vector<double> out;
  // Every fourth sample becomes an output; the taps are centred on it, 63 either side, and samples
  // outside the mix count as zero.
  for (size_t i = 0; i < mix.size(); i += kOversample) {
    double y = 0;
    for (size_t k = 0; k < taps.size(); ++k) {
      const auto j = static_cast<ptrdiff_t>(i + k) - static_cast<ptrdiff_t>(half);
      if (j >= 0 && j < static_cast<ptrdiff_t>(mix.size())) y += taps[k] * mix[static_cast<size_t>(j)];
    }
    out.push_back(y);
  }
  double loudest = 0;
  for (double y : out) loudest = std::max(loudest, std::fabs(y));
  // A silent mix gets gain 0 rather than a division by zero.
  const double gain = loudest > 0 ? recipe.peak / loudest : 0;
  const size_t fade = std::min<size_t>(out.size(), kEffectRate * 4 / 1000);
  samples.resize(out.size());
  for (size_t i = 0; i < out.size(); ++i) {
    double y = out[i] * gain;
    // The last fade samples ramp to exactly 0: with 100 samples and fade 32, sample 68 keeps 31/32
    // and sample 99 none.
    if (i + fade >= out.size()) y *= static_cast<double>(out.size() - 1 - i) / static_cast<double>(fade);
    // 128 is silence and ±1 maps to 1 and 255; the clamp keeps 0 from ever being written.
    samples[i] = static_cast<uint8_t>(std::clamp(std::lround(y * 127) + 128, 1L, 255L));
  }
  return true;
}
