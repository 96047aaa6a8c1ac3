// stage2_sound_mix: how the program test's two-ship whole-stage run sounds
// (tests/programs/whole_stage_run.h), by effect and as a whole. It flies the run headless with
// the audio captured (PELK_AUDIO_CAPTURE) and traced, and prints, for the stretch from FROM to TO
// seconds (default 20 to 240, the fight):
// - for each effect and the digitised song: how often it starts, its loudest sample and its RMS
//   over the stretch as its voice plays it (cut short where the next start on the voice cuts
//   it), and its share of all the effects' energy;
// - for the captured mix: its peak, its RMS and the samples at full scale (clipped).
// Levels are dB below the mix's full scale.
//
//   stage2_sound_mix [FROM TO]
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "stage/stage_sounds.h"
#include "tests/programs/whole_stage_run.h"
#include "tests/shell_word.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFullScale = 32768;
constexpr double kPeriodClock = 3579364;
constexpr int kEffectVolume = 200;  // the run's arguments: 15 200 127
constexpr int kMusicVolume = 127;

std::vector<uint8_t> bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The samples behind a WAV file's "data" chunk; empty when there is none.
std::vector<uint8_t> wavData(const std::vector<uint8_t>& file) {
  for (size_t at = 12; at + 8 <= file.size();) {
    const uint32_t size = file[at + 4] | file[at + 5] << 8 | file[at + 6] << 16 | uint32_t{file[at + 7]} << 24;
    if (std::memcmp(file.data() + at, "data", 4) == 0)
      return {file.begin() + static_cast<long>(at) + 8,
              file.begin() + static_cast<long>(std::min<size_t>(file.size(), at + 8 + size))};
    at += 8 + size + (size & 1);
  }
  return {};
}

double decibels(double level) { return level > 0 ? 20 * std::log10(level / kFullScale) : -INFINITY; }

struct Sound {
  std::string name;
  std::vector<int> samples;  // signed, as the kit plays them
  int voiceVolume = 0;       // 0-64
  int voices = 1;            // the song plays on four voices in phase
  long starts = 0;
  std::string startedOn;  // the voices it started on
  double peak = 0;        // in the mix's units
  double energy = 0;      // sum of squares x seconds, over the stretch
};

}  // namespace

int main(int argc, char** argv) {
  const double from = argc > 2 ? std::atof(argv[1]) : 20;
  const double to = argc > 2 ? std::atof(argv[2]) : 240;
  if (!(to > from)) {
    std::fprintf(stderr, "usage: stage2_sound_mix [FROM TO]\n");
    return 2;
  }

  std::string made = (fs::temp_directory_path() / "pelk-sound-mix-XXXXXX").string();
  if (::mkdtemp(made.data()) == nullptr) {
    std::fprintf(stderr, "stage2_sound_mix: no folder can be made: %s\n", made.c_str());
    return 1;
  }
  const fs::path dir = made;
  prepareWholeStage(dir, PELK_ARCHIVE, {});
  const std::string command = "cd " + shellWord(dir) +
                              " && env PELK_HOST=headless PELK_TRACE=trace.txt PELK_INPUT=input.txt "
                              "PELK_AUDIO_CAPTURE=mix.wav PELK_AUDIO_RATE=22050 PELK_RUN_LIMIT=" +
                              std::to_string(kWholeStageRunLimit) + " " + shellWord(SORTIE2) + " 15 " +
                              std::to_string(kEffectVolume) + " " + std::to_string(kMusicVolume) +
                              " ./ >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream traceFile(dir / "trace.txt");
  std::stringstream trace;
  trace << traceFile.rdbuf();
  const std::vector<uint8_t> capture = wavData(bytesOf(dir / "mix.wav"));
  fs::remove_all(dir);
  if (status != 0 || capture.empty()) {
    std::fprintf(stderr, "stage2_sound_mix: the run failed (status %d) or captured nothing\n", status);
    return 1;
  }

  // The sounds by length, as the trace names them.
  std::vector<Sound> sounds;
  const auto add = [&](const std::string& name, int voiceVolume, int voices) {
    const std::vector<uint8_t> data = wavData(bytesOf(fs::path(PELK_SOUND_DIR) / name));
    Sound sound;
    sound.name = name;
    sound.voiceVolume = voiceVolume;
    sound.voices = voices;
    for (const uint8_t b : data) sound.samples.push_back(int{b} - 128);
    sounds.push_back(sound);
  };
  for (const char* name : kStageEffects) add(std::string("sound/") + name, kEffectVolume / 4, 1);
  add("music/st2_8k.wav", kMusicVolume / 4, 4);
  // The trace tells sounds apart by length alone: sounds of one length share a row.
  std::map<size_t, size_t> byLength;
  for (size_t i = 0; i < sounds.size(); ++i) {
    const auto [first, added] = byLength.emplace(sounds[i].samples.size(), i);
    if (!added) sounds[first->second].name += "|" + sounds[i].name.substr(sounds[i].name.find('/') + 1);
  }

  // Each start plays until its end or the next start on its voice.
  struct Play {
    double at;
    double period;
    size_t sound;
  };
  std::map<int, std::vector<Play>> voices;
  const std::regex line(R"(^([0-9.]+) sound voice ([0-9]) period ([0-9]+) length ([0-9]+)$)");
  for (std::string text; std::getline(trace, text);) {
    std::smatch m;
    if (!std::regex_match(text, m, line)) continue;
    const auto found = byLength.find(std::stoul(m[4]));
    if (found == byLength.end()) continue;
    voices[std::stoi(m[2])].push_back({std::stod(m[1]), std::stod(m[3]), found->second});
  }
  for (const auto& [voice, plays] : voices) {
    if (voice < 4 && voice != 0) continue;  // the song's four voices are counted as one, times four
    for (size_t p = 0; p < plays.size(); ++p) {
      Sound& sound = sounds[plays[p].sound];
      const double step = plays[p].period / kPeriodClock;
      const double until = p + 1 < plays.size() ? plays[p + 1].at : INFINITY;
      if (plays[p].at >= from && plays[p].at < to) {
        ++sound.starts;
        const char digit = static_cast<char>('0' + voice);
        if (sound.startedOn.find(digit) == std::string::npos) sound.startedOn += digit;
      }
      const double gain = sound.voiceVolume * 64 / 4096.0 * 64 * sound.voices;
      for (size_t s = 0; s < sound.samples.size(); ++s) {
        const double t = plays[p].at + static_cast<double>(s) * step;
        if (t >= until || t >= to) break;
        if (t < from) continue;
        const double value = sound.samples[s] * gain;
        sound.peak = std::max(sound.peak, std::abs(value));
        sound.energy += value * value * step;
      }
    }
  }

  double effectsEnergy = 0;
  for (size_t i = 0; i + 1 < sounds.size(); ++i) effectsEnergy += sounds[i].energy;
  const double seconds = to - from;
  std::printf("stage 2, two ships, %.0f to %.0f s; levels in dB of the mix's full scale\n", from, to);
  std::printf("%-26s %7s %7s %9s %9s %8s  %s\n", "sound", "starts", "per s", "peak", "RMS", "share", "voices");
  std::vector<const Sound*> order;
  for (const Sound& s : sounds) order.push_back(&s);
  std::stable_sort(order.begin(), order.end(), [](const Sound* a, const Sound* b) { return a->energy > b->energy; });
  for (const Sound* s : order) {
    if (s->energy <= 0) continue;
    const bool song = s == &sounds.back();
    std::printf("%-26s %7ld %7.2f %9.1f %9.1f %7.1f%%  %s\n", s->name.c_str(), s->starts,
                static_cast<double>(s->starts) / seconds, decibels(s->peak), decibels(std::sqrt(s->energy / seconds)),
                song ? NAN : 100 * s->energy / effectsEnergy, s->startedOn.c_str());
  }

  // The capture: 16-bit stereo at 22050 Hz, both channels the same.
  constexpr double kRate = 22050;
  const size_t first = static_cast<size_t>(from * kRate), last = static_cast<size_t>(to * kRate);
  double peak = 0, sum = 0;
  long clipped = 0, counted = 0;
  for (size_t f = first; f < last && 4 * f + 1 < capture.size(); ++f) {
    const auto sample = static_cast<int16_t>(capture[4 * f] | capture[4 * f + 1] << 8);
    const double value = sample;
    peak = std::max(peak, std::abs(value));
    sum += value * value;
    clipped += value >= 32767 || value <= -32768;
    ++counted;
  }
  std::printf("%-26s %7s %7s %9.1f %9.1f   %ld samples at full scale\n", "the mix (captured)", "", "", decibels(peak),
              decibels(std::sqrt(sum / static_cast<double>(std::max(counted, 1L)))), clipped);
  return 0;
}
