#include "tools/sound/speech.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Runs the program with its arguments (no shell between) and collects what it prints.
bool capture(const std::vector<std::string>& arguments, std::vector<uint8_t>& out, std::string& why) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    why = "no pipe for " + arguments[0];
    return false;
  }
  const pid_t child = fork();
  if (child < 0) {
    why = "cannot start " + arguments[0];
    return false;
  }
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  uint8_t buffer[65536];
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) out.insert(out.end(), buffer, buffer + got);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    why =
        arguments[0] +
        (WIFEXITED(status) && WEXITSTATUS(status) == 127 ? " is not installed (Debian package espeak-ng)" : " failed");
    return false;
  }
  return true;
}

uint32_t little32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24); }

}  // namespace

bool speak(const Layer& layer, int rate, std::vector<double>& samples, std::string& why) {
  std::vector<uint8_t> wav;
  if (!capture({"espeak-ng", "-v", layer.voice, "-s", std::to_string(layer.speed), "-p",
                std::to_string(layer.voicePitch), "--stdout", layer.text},
               wav, why))
    return false;
  // espeak-ng writes a 16-bit mono RIFF stream whose data runs to the end (its length field
  // is left open, as for a pipe).
  if (wav.size() < 44 || std::memcmp(wav.data(), "RIFF", 4) != 0 || wav[22] != 1 || wav[34] != 16) {
    why = "espeak-ng gave no 16-bit mono WAV for \"" + layer.text + "\"";
    return false;
  }
  const uint32_t sourceRate = little32(wav.data() + 24);
  size_t at = 12;
  while (at + 8 <= wav.size() && std::memcmp(wav.data() + at, "data", 4) != 0) at += 8 + little32(wav.data() + at + 4);
  if (at + 8 > wav.size() || sourceRate == 0) {
    why = "espeak-ng's WAV for \"" + layer.text + "\" has no data";
    return false;
  }
  std::vector<double> voice;
  for (size_t i = at + 8; i + 1 < wav.size(); i += 2)
    voice.push_back(static_cast<int16_t>(wav[i] | (wav[i + 1] << 8)) / 32768.0);
  // Without the silence before and after the words, a cue speaks the moment it is played.
  const auto loud = [](double v) { return std::fabs(v) > 0.01; };
  size_t first = 0, last = voice.size();
  while (first < last && !loud(voice[first])) ++first;
  while (last > first && !loud(voice[last - 1])) --last;
  // To the synth's rate in straight lines; the build's low-pass follows anyway.
  samples.clear();
  const double step = static_cast<double>(sourceRate) / rate;
  for (double x = static_cast<double>(first); x + 1 < static_cast<double>(last); x += step) {
    const auto i = static_cast<size_t>(x);
    const double f = x - static_cast<double>(i);
    samples.push_back(voice[i] * (1 - f) + voice[i + 1] * f);
  }
  if (samples.empty()) {
    why = "espeak-ng said nothing for \"" + layer.text + "\"";
    return false;
  }
  return true;
}
