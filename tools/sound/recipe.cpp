/*
 * Reads sound recipes line by line into a Recipe of layers and evaluates their curves. Each line
 * starts with a key. length, seed, peak and layer are accepted anywhere, and every other key sets
 * a field of the most recent layer, so it needs a layer before it. Small helpers check that
 * numbers are whole and finite, that curve times never go back, and that number lists are not
 * empty. After the last line, parseRecipe asks for at least one layer, text in every speech layer,
 * and a length unless a speech layer is present. curveAt holds a curve's end values outside its
 * points and blends straight lines, or geometric ones when `logarithmic`, between them.
 */
#include "tools/sound/recipe.h"

#include <cmath>
#include <map>
#include <sstream>

namespace {

// The whole word must be the number: "3x", "nan" and "inf" are refused.
bool number(const std::string& text, double& value) {
  std::istringstream in(text);
  in >> value;
  return in && in.peek() == EOF && std::isfinite(value);
}

bool curve(const std::vector<std::string>& words, Curve& out) {
  out.clear();
  for (const std::string& w : words) {
    const auto at = w.find('@');
    CurvePoint p{0, 0};
    if (at == std::string::npos) {
      // A bare value is allowed only as the curve's sole word, and then stands at time 0.
      if (words.size() != 1 || !number(w, p.value)) return false;
    } else if (!number(w.substr(0, at), p.value) || !number(w.substr(at + 1), p.time)) {
      return false;
    }
    if (!out.empty() && p.time < out.back().time) return false;
    out.push_back(p);
  }
  return !out.empty();
}

bool numbers(const std::vector<std::string>& words, std::vector<double>& out) {
  out.clear();
  for (const std::string& w : words) {
    double v = 0;
    if (!number(w, v)) return false;
    out.push_back(v);
  }
  // An empty list is refused.
  return !out.empty();
}

// The rest of a line after its key, kept whole (speech text may hold blanks and quotes).
std::string restOf(const std::string& line, const std::string& key) {
  // The key is the line's first word, so its first occurrence is the key itself.
  std::string rest = line.substr(line.find(key) + key.size());
  const auto first = rest.find_first_not_of(" \t");
  rest = first == std::string::npos ? "" : rest.substr(first);
  // Strips one pair of surrounding quotes; a '#' in the text has already been cut off as a
  // comment.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
  return rest;
}

}  // namespace

// An empty curve gives 0.
double curveAt(const Curve& c, double time, bool logarithmic) {
  if (c.empty()) return 0;
  if (time <= c.front().time) return c.front().value;
  if (time >= c.back().time) return c.back().value;
  size_t i = 1;
  while (c[i].time < time) ++i;
  const CurvePoint& a = c[i - 1];
  const CurvePoint& b = c[i];
  const double f = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1;
  // Geometric blend: halfway from 1900 to 700 gives √(1900 × 700) ≈ 1153. It falls back to
  // straight lines when either value is 0 or below.
  if (logarithmic && a.value > 0 && b.value > 0) return a.value * std::pow(b.value / a.value, f);
  return a.value + (b.value - a.value) * f;
}

bool parseRecipe(const std::string& text, const std::string& fileName, Recipe& recipe, std::string& why) {
  // Cleared first, so fields a recipe leaves out keep their defaults.
  recipe = Recipe{};
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  bool lengthGiven = false;
  // Uses the line number at the moment `fail` is called.
  const auto fail = [&](const std::string& what) {
    why = fileName + ":" + std::to_string(lineNumber) + ": " + what;
    return false;
  };
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (const auto hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
    std::istringstream in(line);
    std::string key;
    if (!(in >> key)) continue;
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    double value = 0;
    // True only for exactly one word that is a number; range checks below are added to it.
    const bool one = words.size() == 1 && number(words[0], value);
    // Taken before this line's own `layer` key is handled, so it points to the layer that was
    // current.
    Layer* layer = recipe.layers.empty() ? nullptr : &recipe.layers.back();

    // Length must lie in (0, 3] seconds.
    if (key == "length" && one && value > 0 && value <= 3) {
      recipe.length = value;
      lengthGiven = true;
    } else if (key == "seed" && one && value >= 0) {
      // Any fractional part of the seed is dropped.
      recipe.seed = static_cast<uint32_t>(value);
    } else if (key == "peak" && one && value > 0 && value <= 1) {
      recipe.peak = value;
    } else if (key == "layer" && words.size() == 1) {
      static const char* const kSources[] = {"sine", "square", "saw", "triangle", "noise", "crackle", "speech"};
      bool known = false;
      for (const char* s : kSources) known = known || words[0] == s;
      if (!known) return fail("unknown layer source '" + words[0] + "'");
      recipe.layers.push_back({});
      recipe.layers.back().source = words[0];
    } else if (!layer) {
      return fail("'" + key + "' is not a sound setting (or comes before the first layer)");
    } else if (key == "start" && one && value >= 0) {
      layer->start = value;
    } else if (key == "duty" && one && value > 0 && value < 1) {
      layer->duty = value;
    } else if (key == "pitch" && curve(words, layer->pitch)) {
    } else if (key == "amp" && curve(words, layer->amp)) {
    } else if (key == "lowpass" && curve(words, layer->lowpass)) {
    } else if (key == "highpass" && curve(words, layer->highpass)) {
    } else if (key == "density" && curve(words, layer->density)) {
    } else if (key == "resonance" && one && value >= 0.5 && value <= 20) {
      layer->resonance = value;
    } else if (key == "drive" && one && value >= 0) {
      layer->drive = value;
    } else if (key == "vibrato" && words.size() == 2 && number(words[0], layer->vibratoRate) &&
               number(words[1], layer->vibratoDepth)) {
    } else if (key == "notes" && numbers(words, layer->notes) && layer->notes.size() >= 2) {
      // The last number is the note length: "notes 0 7 12 0.05" gives notes 0, 7 and 12, each
      // lasting 0.05 s.
      layer->noteLength = layer->notes.back();
      layer->notes.pop_back();
      if (layer->noteLength <= 0) return fail("notes need a positive length last");
    } else if (key == "ring" && one && value >= 0) {
      layer->ring = value;
    } else if (key == "text" && !words.empty()) {
      // Taken from the raw line rather than the split words, so blanks inside the text survive.
      layer->text = restOf(line, "text");
    } else if (key == "voice" && words.size() == 1) {
      layer->voice = words[0];
    } else if (key == "speed" && one && value >= 80 && value <= 450) {
      layer->speed = static_cast<int>(value);
    } else if (key == "voicepitch" && one && value >= 0 && value <= 99) {
      layer->voicePitch = static_cast<int>(value);
    } else {
      // A known key whose value is missing or out of range also ends here, quoting the whole line.
      return fail("'" + line + "' is not a setting with a value in range");
    }
  }
  if (recipe.layers.empty()) return fail("no layer");
  bool speech = false;
  for (const Layer& l : recipe.layers) {
    if (l.source == "speech" && l.text.empty()) return fail("a speech layer needs its text");
    speech = speech || l.source == "speech";
  }
  // Length may be left out only when a speech layer is present.
  if (!lengthGiven && !speech) return fail("no length");
  return true;
}
