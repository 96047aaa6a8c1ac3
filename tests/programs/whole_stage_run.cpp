/*
 * Prepares a folder for a whole-stage run: it links the archive, writes the config and save files,
 * and writes a timed input script. Fire presses every quarter second and bomb taps every two
 * seconds are skipped inside the cease-fire span. They are then merged with the caller's extra
 * events and sorted by time.
 */
#include "tests/programs/whole_stage_run.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

void writeWords(const fs::path& path, std::initializer_list<int32_t> values) {
  std::ofstream out(path, std::ios::binary);
  // Each value goes out as four bytes, lowest first: 9 becomes 09 00 00 00. The cast to uint32_t
  // keeps the shifts defined for negative values.
  for (const int32_t v : values)
    for (int b = 0; b < 4; ++b) out.put(static_cast<char>(static_cast<uint32_t>(v) >> (8 * b)));
}

// The input script's text for one event.
std::string at(double seconds, const std::string& what) {
  char time[32];
  // Three decimals and a trailing space, so 9.05 with "press lalt" becomes "9.050 press lalt".
  std::snprintf(time, sizeof time, "%.3f ", seconds);
  return time + what;
}

}  // namespace

void prepareWholeStage(const fs::path& dir, const std::string& archive, const std::vector<InputEvent>& extra,
                       CeaseFire ceaseFire, int32_t lives) {
  fs::create_symlink(archive, dir / "tavrel.res");
  // The setup program's defaults: keyboards; player 1 flies with the arrows, fires with Alt and
  // bombs with Ctrl, player 2 with I, K, J, L, X and Z.
  std::vector<char> cfg(100, 0);
  const uint8_t head[20] = {1,    1,    0,    0,    0x20, 0x02, 7,    1,    0x48, 0x50,
                            0x4B, 0x4D, 0x38, 0x1D, 0x17, 0x25, 0x24, 0x26, 0x2D, 0x2C};
  std::copy(std::begin(head), std::end(head), cfg.begin());
  std::ofstream(dir / "pelk.cfg", std::ios::binary).write(cfg.data(), static_cast<std::streamsize>(cfg.size()));
  // Seven words, with `lives` in the second and fifth.
  writeWords(dir / "$$i.$$$", {9, lives, 2, 0, lives, 2, 0});
  // Ship 1 with the vulcan at its widest and a shield, in each look.
  writeWords(dir / "$$1.$$$", {1, 13, 4, 0, 2, 3, 4, 3, 2, 0});
  // Differs from "$$1.$$$" only in the last word.
  writeWords(dir / "$$2.$$$", {1, 13, 4, 0, 2, 3, 4, 3, 2, 1});

  std::vector<std::pair<double, std::string>> events;
  // Half-open span [from, to); the default {0, 0} silences nothing.
  const auto quiet = [&ceaseFire](double t) { return t >= ceaseFire.from && t < ceaseFire.to; };
  for (double t = 9.0; t < kWholeStageRunLimit; t += 0.25) {
    if (quiet(t)) continue;
    // Alt and X go down 0.01 s apart, and each is held 0.1 s.
    events.emplace_back(t + 0.05, "press lalt");
    events.emplace_back(t + 0.06, "press x");
    events.emplace_back(t + 0.15, "release lalt");
    events.emplace_back(t + 0.16, "release x");
  }
  for (double t = 10.2; t < kWholeStageRunLimit; t += 2.0) {
    if (quiet(t)) continue;
    events.emplace_back(t, "press lctrl");
    events.emplace_back(t + 0.02, "release lctrl");
    events.emplace_back(t + 0.5, "press z");
    events.emplace_back(t + 0.52, "release z");
  }
  for (const InputEvent& event : extra) events.emplace_back(event.at, event.what);
  // A stable sort keeps events with equal times in insertion order, so generated keys come before
  // extra events at the same moment.
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::ofstream input(dir / "input.txt");
  for (const auto& [time, what] : events) input << at(time, what) << "\n";
}
