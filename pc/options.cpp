/*
 * Turns name/value pairs from a settings text and an environment map into HostOptions, and keeps
 * the options the PC runs with. parseHostOptions reads the settings lines into upper-case names
 * with the PELK_ prefix and lets environment entries overwrite them. It then hands every pair, in
 * name order, to its setter from one table. Each setter checks and stores its value or throws
 * runtime_error through bad, naming the option, the value and what was expected. hostOptions and
 * setHostOptionsForTest share one process-wide object, which the parser itself never writes.
 */
#include "pc/options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "pc/machine.h"

namespace pc {
namespace {

// Leaked on purpose, like everything of the PC: static destructors of the game may still use it.
HostOptions& currentOptions() {
  static auto* options = new HostOptions;
  return *options;
}

// Every validation failure ends here; the message reads, for example, "PELK_SCALE: '17' is not a
// whole number from 0 to 16".
[[noreturn]] void bad(const std::string& name, const std::string& value, const std::string& expected) {
  throw std::runtime_error(name + ": '" + value + "' is not " + expected);
}

// Accepts only a base-10 integer within [low, high]: errno catches values beyond long long, and
// *end rejects trailing text such as "12px"; strtoll still lets leading whitespace and a sign
// through.
int64_t wholeNumber(const std::string& name, const std::string& value, int64_t low, int64_t high) {
  const std::string expected = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
  // strtoll would read an empty string as 0 with end already at the terminator, so the empty case
  // has to be rejected first.
  if (value.empty()) bad(name, value, expected);
  errno = 0;
  char* end = nullptr;
  const long long n = std::strtoll(value.c_str(), &end, 10);
  if (errno || *end || n < low || n > high) bad(name, value, expected);
  return n;
}

// The match is case-sensitive: "Yes" or "TRUE" is rejected.
bool flag(const std::string& name, const std::string& value) {
  if (value == "1" || value == "yes" || value == "on" || value == "true") return true;
  if (value == "0" || value == "no" || value == "off" || value == "false") return false;
  bad(name, value, "1 or 0");
}

// Splits on commas into items of the form seconds:path, where the path is everything after the
// first colon, so it may hold colons but not commas. An empty value gives no screenshots. For
// example, "2.5:a.png,1:b.png" yields {1000000000, b.png} then {2500000000, a.png}.
std::vector<Screenshot> screenshotList(const std::string& name, const std::string& value) {
  std::vector<Screenshot> shots;
  std::stringstream list(value);
  std::string item;
  while (std::getline(list, item, ',')) {
    const auto colon = item.find(':');
    if (colon == std::string::npos || colon + 1 == item.size())
      bad(name, item, "a time in seconds, a colon and a file name");
    int64_t at = 0;
    try {
      at = parseSeconds(item.substr(0, colon));
    } catch (const std::exception&) {
      bad(name, item, "a time in seconds, a colon and a file name");
    }
    shots.push_back({at, item.substr(colon + 1)});
  }
  // The sort is stable, so screenshots due at the same moment keep the order they were given in.
  std::stable_sort(shots.begin(), shots.end(),
                   [](const Screenshot& a, const Screenshot& b) { return a.atNs < b.atNs; });
  return shots;
}

// "fire=a,x;bomb=b,y": the gamepad buttons that press the joystick's fire and bomb buttons.
void padMapping(HostOptions& o, const std::string& name, const std::string& value) {
  // A button name must match one of these exactly, in lower case.
  static const std::vector<std::string> kButtons = {"a",
                                                    "b",
                                                    "x",
                                                    "y",
                                                    "back",
                                                    "guide",
                                                    "start",
                                                    "leftstick",
                                                    "rightstick",
                                                    "leftshoulder",
                                                    "rightshoulder",
                                                    "dpup",
                                                    "dpdown",
                                                    "dpleft",
                                                    "dpright",
                                                    "misc1",
                                                    "paddle1",
                                                    "paddle2",
                                                    "paddle3",
                                                    "paddle4",
                                                    "touchpad",
                                                    "lefttrigger",
                                                    "righttrigger"};
  const std::string expected =
      "'fire=BUTTONS;bomb=BUTTONS' with buttons among a, b, x, y, back, start, "
      "leftshoulder, rightshoulder, lefttrigger, righttrigger, leftstick, rightstick";
  std::vector<std::string> fire, bomb;
  std::stringstream parts(value);
  std::string part;
  // Each part separated by semicolons must be fire=... or bomb=.... A role given twice appends to
  // its list. An empty name, as in "fire=a,,x", is rejected because it is not in the table.
  while (std::getline(parts, part, ';')) {
    const auto eq = part.find('=');
    if (eq == std::string::npos) bad(name, value, expected);
    const std::string role = part.substr(0, eq);
    std::vector<std::string>* into = role == "fire" ? &fire : role == "bomb" ? &bomb : nullptr;
    if (!into) bad(name, value, expected);
    std::stringstream buttons(part.substr(eq + 1));
    std::string button;
    while (std::getline(buttons, button, ',')) {
      if (std::find(kButtons.begin(), kButtons.end(), button) == kButtons.end()) bad(name, value, expected);
      into->push_back(button);
    }
  }
  // Both roles need at least one button; a part such as "bomb=" on its own adds none and fails
  // here.
  if (fire.empty() || bomb.empty()) bad(name, value, expected);
  o.padFire = fire;
  o.padBomb = bomb;
}

// "330" (the base port in hexadecimal) or "off".
int mpuSetting(const std::string& name, const std::string& value) {
  if (value == "off") return 0;
  const std::string expected = "a port in hexadecimal from 200 to 3FE, or off";
  if (value.empty() || value.size() > 3) bad(name, value, expected);
  char* end = nullptr;
  const long port = std::strtol(value.c_str(), &end, 16);
  if (*end || port < 0x200 || port > 0x3FE) bad(name, value, expected);
  return static_cast<int>(port);
}

using Setter = std::function<void(HostOptions&, const std::string& name, const std::string& value)>;

// Every option the stand-in PC knows. Devices added later read their own entries from `raw`.
const std::map<std::string, Setter>& setters() {
  // Built once and never freed. A lookup miss in parseHostOptions is an unknown-option error, so
  // every accepted name needs an entry here.
  static const auto* table = new std::map<std::string, Setter>{
      {"PELK_HOST", [](HostOptions& o, const std::string& n, const std::string& v) {
         if (v != "sdl" && v != "headless") bad(n, v, "sdl or headless");
         o.host = v;
       }},
      {"PELK_PACE", [](HostOptions& o, const std::string& n, const std::string& v) {
         if (v != "catch-up" && v != "steady") bad(n, v, "catch-up or steady");
         // Any other accepted value, which can only be "catch-up", clears steadyPace.
         o.steadyPace = v == "steady";
       }},
      {"PELK_SCALE", [](HostOptions& o, const std::string& n, const std::string& v) { o.scale = static_cast<int>(wholeNumber(n, v, 0, 16)); }},
      {"PELK_FULLSCREEN", [](HostOptions& o, const std::string& n, const std::string& v) { o.fullscreen = flag(n, v); }},
      {"PELK_FULLSCREEN_FILE", [](HostOptions& o, const std::string& n, const std::string& v) {
         if (v.empty()) bad(n, v, "a file name");
         o.fullscreenFile = v;
       }},
      {"PELK_ASPECT", [](HostOptions& o, const std::string& n, const std::string& v) { o.aspect = flag(n, v); }},
      {"PELK_TRACE", [](HostOptions& o, const std::string&, const std::string& v) { o.traceFile = v; }},
      {"PELK_SCREENSHOTS", [](HostOptions& o, const std::string& n, const std::string& v) { o.screenshots = screenshotList(n, v); }},
      {"PELK_RUN_LIMIT", [](HostOptions& o, const std::string& n, const std::string& v) {
         try {
           o.runLimitNs = parseSeconds(v);
         } catch (const std::exception&) {
           bad(n, v, "a time in seconds");
         }
       }},
      {"PELK_CLOCK_START", [](HostOptions& o, const std::string& n, const std::string& v) { o.clockStart = wholeNumber(n, v, 0, 4102444800); }},
      {"PELK_SOUNDFONT", [](HostOptions& o, const std::string&, const std::string& v) { o.soundFont = v; }},
      {"PELK_MPU", [](HostOptions& o, const std::string& n, const std::string& v) { o.mpuPort = mpuSetting(n, v); }},
      {"PELK_MIDI_RECORD", [](HostOptions& o, const std::string&, const std::string& v) { o.midiRecord = v; }},
      {"PELK_AUDIO_BUFFER", [](HostOptions& o, const std::string& n, const std::string& v) { o.audioBuffer = static_cast<int>(wholeNumber(n, v, 64, 8192)); }},
      {"PELK_AUDIO_RATE", [](HostOptions& o, const std::string& n, const std::string& v) { o.audioRate = static_cast<int>(wholeNumber(n, v, 8000, 96000)); }},
      {"PELK_AUDIO_CAPTURE", [](HostOptions& o, const std::string&, const std::string& v) { o.audioCapture = v; }},
      {"PELK_BLASTER", [](HostOptions& o, const std::string& n, const std::string& v) {
         try {
           o.blaster = parseBlasterCard(v);
         } catch (const std::runtime_error&) {
           bad(n, v, "a port in hexadecimal, an IRQ and a DMA channel (\"220,7,1\"), or off");
         }
       }},
      {"PELK_NUMLOCK", [](HostOptions& o, const std::string& n, const std::string& v) { o.numLock = flag(n, v); }},
      {"PELK_MOUSE", [](HostOptions& o, const std::string& n, const std::string& v) { o.mousePresent = flag(n, v); }},
      {"PELK_INPUT", [](HostOptions& o, const std::string&, const std::string& v) { o.inputScript = v; }},
      {"PELK_RUN", [](HostOptions& o, const std::string& n, const std::string& v) { o.run = static_cast<int>(wholeNumber(n, v, 1, 1000000)); }},
      {"PELK_MOUSE_SPEED", [](HostOptions& o, const std::string& n, const std::string& v) {
         // errno is cleared first so that an ERANGE left by an earlier call is not taken as this
         // one's.
         errno = 0;
         char* end = nullptr;
         const double speed = std::strtod(v.c_str(), &end);
         // The negated range test also rejects NaN, because every comparison with NaN is false.
         if (v.empty() || errno || *end || !(speed >= 0.1 && speed <= 20)) bad(n, v, "a number from 0.1 to 20");
         o.mouseSpeed = speed;
       }},
      {"PELK_DPMI_FREE_KB", [](HostOptions& o, const std::string& n, const std::string& v) { o.dpmiFreeKb = static_cast<uint32_t>(wholeNumber(n, v, 0, 4194303)); }},
      {"PELK_PAD_MAP", padMapping},
      {"PELK_PROGRAM_PATH", [](HostOptions& o, const std::string& n, const std::string& v) {
         if (v.empty()) bad(n, v, "a path");
         o.programPath = v;
       }},
      {"PELK_SETTINGS", [](HostOptions&, const std::string&, const std::string&) {}},
  };
  return *table;
}

// Casting to unsigned char keeps isspace defined for bytes above 127.
std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

}  // namespace

// Rounds to the nearest nanosecond: "12.5" gives 12500000000. Empty, negative, non-finite,
// trailing-text or above-1e6 input throws.
int64_t parseSeconds(const std::string& text) {
  errno = 0;
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  if (text.empty() || errno || *end || !std::isfinite(seconds) || seconds < 0 || seconds > 1e6)
    throw std::runtime_error("bad time");
  return static_cast<int64_t>(std::llround(seconds * 1e9));
}

HostOptions parseHostOptions(const std::map<std::string, std::string>& environment, const std::string& settingsText) {
  std::map<std::string, std::string> given;
  std::stringstream lines(settingsText);
  std::string line;
  // Counts every line, blank and comment ones included, so an error names the line as it stands in
  // the file.
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Everything from the first # on is a comment, so a value cannot contain #.
    const std::string content = trim(line.substr(0, line.find('#')));
    if (content.empty()) continue;
    const auto eq = content.find('=');
    if (eq == std::string::npos)
      throw std::runtime_error("settings line " + std::to_string(number) + ": expected 'name = value'");
    std::string name = trim(content.substr(0, eq));
    // Only the name is upper-cased, so "scale = 3" sets the same option as PELK_SCALE=3. A later
    // line for the same name replaces an earlier one.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    given["PELK_" + name] = trim(content.substr(eq + 1));
  }
  // Every environment entry is copied in, so the caller must pass only PELK_ variables; any other
  // name fails as unknown below.
  for (const auto& [name, value] : environment) given[name] = value;  // the environment wins

  HostOptions options;
  // std::map iterates in name order, so setters run alphabetically rather than in file order. raw
  // records a value only after its setter has accepted it.
  for (const auto& [name, value] : given) {
    auto it = setters().find(name);
    if (it == setters().end()) throw std::runtime_error(name + ": unknown option (see the README's host options)");
    it->second(options, name, value);
    options.raw[name] = value;
  }
  return options;
}

const HostOptions& hostOptions() { return currentOptions(); }
// Replaces the shared options directly, with no parsing or validation.
void setHostOptionsForTest(const HostOptions& options) { currentOptions() = options; }

}  // namespace pc
