#include "pc/midi_synth.h"

#include <sys/stat.h>
#include <unistd.h>

namespace pc {

const std::vector<std::string>& debianSoundFonts() {
  static const auto* fonts =
      new std::vector<std::string>{"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                   "/usr/share/sounds/sf2/TimGM6mb.sf2"};
  return *fonts;
}

std::string findSoundFont(const std::string& setting, const std::vector<std::string>& standard) {
  // Only a regular file: FluidSynth would wait for ever on a FIFO and read /dev/zero to the end.
  const auto readable = [](const std::string& path) {
    struct stat info {};
    return !path.empty() && access(path.c_str(), R_OK) == 0 && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  };
  if (readable(setting)) return setting;
  for (const std::string& path : standard)
    if (readable(path)) return path;
  return {};
}

}  // namespace pc
