// sfxgen: makes the game's sound effects from their recipes, and the empty module.
//
//   sfxgen <output folder> <recipe>...
//
// Each recipe data/sound/<name>.sfx becomes <name>.wav in the output folder; "null.mod" is
// written beside them. Every file is read back through the game's own loaders, and one they
// refuse, or that would not play at the effects' period, fails the build.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/mod_format.h"
#include "formats/wav_format.h"
#include "tools/files/output_file.h"
#include "tools/files/wav_file.h"
#include "tools/sound/null_module.h"
#include "tools/sound/recipe.h"
#include "tools/sound/synth.h"

namespace {

int failed(const std::string& why) {
  std::fprintf(stderr, "sfxgen: %s\n", why.c_str());
  return 1;
}

// 3579364 / 8000: the period every effect plays at.
constexpr uint16_t kEffectPeriod = 447;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: sfxgen <output folder> <recipe>...\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::string why;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path source = argv[i];
    std::vector<uint8_t> text;
    Recipe recipe;
    std::vector<uint8_t> samples;
    if (!readWholeFile(source.string(), text, why)) return failed(why);
    if (!parseRecipe(std::string(text.begin(), text.end()), source.string(), recipe, why)) return failed(why);
    if (!renderRecipe(recipe, samples, why)) return failed(source.string() + ": " + why);
    const std::vector<uint8_t> wav = encodeWav(samples, kEffectRate);
    const std::optional<WaveLayout> check = readWaveLayout(wav);
    const bool playable = check && check->period == kEffectPeriod && check->length == samples.size();
    if (!playable) return failed(source.string() + ": the game's loader does not take the WAV made from it");
    const auto output = folder / (source.stem().string() + ".wav");
    if (!writeFileAtomically(output.string(), wav, why)) return failed(why);
  }
  const std::vector<uint8_t> mod = nullModule();
  const std::optional<ModLayout> module = readModLayout(mod);
  const bool playable = module && module->channels == 4 && module->patternCount == 1;
  if (!playable) return failed("the game's loader does not take null.mod");
  if (!writeFileAtomically((folder / "null.mod").string(), mod, why)) return failed(why);
  return 0;
}
