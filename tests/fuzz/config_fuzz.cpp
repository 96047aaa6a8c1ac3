// The configuration reader on any bytes: it stays inside them, every field it hands on is in
// its range, and a checked record survives a save and a read unchanged.
#include <cstdio>
#include <cstdlib>

#include "engine/config.h"

namespace {

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "config_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Config config;
  decodeConfig(std::span<const uint8_t>(data, size), config);
  require(config.musicDevice <= 3 && config.soundDevice <= 1, "device out of range");
  for (uint8_t controller : config.controllers) require(controller <= 2, "controller out of range");
  require(config.sbIrq >= 2 && config.sbIrq <= 15 && config.sbDma <= 7, "Sound Blaster resource out of range");
  for (const auto& player : config.keys)
    for (uint8_t key : player) require(key <= 127, "key code out of range");
  require(config.joystickCentreX >= 0 && config.joystickCentreX <= 1024, "joystick centre out of range");
  require(config.joystickCentreY >= 0 && config.joystickCentreY <= 1024, "joystick centre out of range");
  require(config.titleChoice >= 0 && config.titleChoice <= 2, "title choice out of range");
  require(config.frameDelay >= 0 && config.frameDelay <= 25, "frame delay out of range");
  require(config.musicVolume >= 0 && config.musicVolume <= 255, "music volume out of range");
  require(config.effectVolume >= 0 && config.effectVolume <= 255, "effect volume out of range");

  Config again;
  decodeConfig(encodeConfig(config), again);
  require(again == config, "a checked record changed on its way through the file");
  return 0;
}
