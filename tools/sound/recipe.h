// Sound recipes: the readable sources of the game's effects in data/sound/, one file a sound.
//
//   # comment
//   length 0.07          seconds (with a speech layer: at least the words and 50 ms)
//   seed 3               for the noise of every layer
//   peak 0.95            the loudest sample, as a part of full scale
//
//   layer square         sine, square, saw, triangle, noise, crackle or speech
//     pitch 1900@0 700@0.07     Hz at seconds, in straight lines of the octave scale
//     amp 0@0 1@0.002 0@0.07    level at seconds, in straight lines
//
// A curve is `value@time ...`, or one value for the whole sound; before its first point and
// after its last it keeps their values. Further layer settings: `start` (seconds), `duty`
// (square), `lowpass` and `highpass` (curves in Hz), `resonance` (the filters' Q), `drive`
// (saturation), `vibrato` (rate in Hz and depth in semitones), `notes` (semitones, then the
// seconds each lasts), `ring` (ring modulation in Hz), `density` (crackle pops a second),
// `text`, `voice`, `speed` and `voicepitch` (speech, spoken by espeak-ng).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct CurvePoint {
  double time;
  double value;
};
using Curve = std::vector<CurvePoint>;

struct Layer {
  std::string source;
  double start = 0;
  double duty = 0.5;
  Curve pitch{{0, 440}};
  Curve amp{{0, 1}};
  Curve lowpass, highpass;  // empty: no filter
  double resonance = 0.707;
  double drive = 0;
  double vibratoRate = 0, vibratoDepth = 0;
  std::vector<double> notes;
  double noteLength = 0;
  double ring = 0;
  Curve density{{0, 2000}};
  std::string text, voice = "en-us";
  int speed = 160, voicePitch = 50;
};

struct Recipe {
  double length = 0;
  uint32_t seed = 1;
  double peak = 0.95;
  std::vector<Layer> layers;
};

// False, with "file:line: why", for anything that is not a setting of the table above.
bool parseRecipe(const std::string& text, const std::string& fileName, Recipe& recipe, std::string& why);

// The curve's value at `time`: straight lines between points, in the logarithm of the value
// when `logarithmic` (pitches and cut-offs).
double curveAt(const Curve& curve, double time, bool logarithmic = false);
