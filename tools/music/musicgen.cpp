// musicgen: makes the game's songs from their scores.
//
//   musicgen <output folder> <SoundFont> <score>...
//
// Each score data/music/<song>.score becomes <song>.mid (the looping song), <song>m.mid (the
// one-shot song that sets the synthesiser up), the same two with "_p" for the "OKSORI
// professional" device, and, when the score names one, its digitised version, rendered with
// FluidSynth and the given SoundFont. Every file is read back through the game's own MIDI
// parser or sample loader, and one they refuse fails the build; so does a digitised song too
// short for its first pass (`coversFirstPass`).
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/midi_file.h"
#include "formats/wav_format.h"
#include "pc/midi_synth.h"
#include "tools/files/output_file.h"
#include "tools/files/wav_file.h"
#include "tools/music/digitise.h"
#include "tools/music/score.h"
#include "tools/music/song_compiler.h"

namespace {

int failed(const std::string& why) {
  std::fprintf(stderr, "musicgen: %s\n", why.c_str());
  return 1;
}

// The game's parser takes it, and its tempo gives the game's tick rate.
bool playable(const std::vector<uint8_t>& file, const CompiledSong& song, int32_t timerDivisor) {
  MidiSong parsed;
  MidiTrack tracks[kMidiTracks];
  return parseMidiFile(file.data(), file.size(), tracks, parsed) == 1 &&
         parsed.trackCount == static_cast<int32_t>(song.tracks.size()) &&
         midiTempoDivisor(static_cast<int32_t>(song.tempo), song.division) == timerDivisor;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: musicgen <output folder> <SoundFont> <score>...\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::string soundFont = argv[2];
  std::string why;
  for (int i = 3; i < argc; ++i) {
    const std::string source = argv[i];
    std::vector<uint8_t> text;
    Score score;
    if (!readWholeFile(source, text, why)) return failed(why);
    if (!parseScore(std::string(text.begin(), text.end()), source, score, why)) return failed(why);
    const int32_t divisor = score.songTimerDivisor();
    if (midiTempoDivisor(static_cast<int32_t>(tempoForDivision(score.division, divisor)), score.division) != divisor)
      return failed(source + ": no tempo at division " + std::to_string(score.division) + " gives the timer divisor " +
                    std::to_string(divisor) + " (division 100 does)");

    for (const Arrangement arrangement : {Arrangement::generalMidi, Arrangement::professional}) {
      for (const bool setup : {false, true}) {
        const CompiledSong song = setup ? compileSetupSong(score, arrangement) : compileSong(score, arrangement);
        const std::vector<uint8_t> file = encodeSmf(song);
        const std::string name = songFileName(score, setup, arrangement);
        if (!playable(file, song, divisor)) return failed(source + ": the game's MIDI player does not take " + name);
        if (!writeFileAtomically((folder / name).string(), file, why)) return failed(why);
      }
    }

    if (score.digitised.empty()) continue;
    std::unique_ptr<pc::MidiSynth> synth = pc::makeFluidSynth(digitisedSynthRate(), soundFont, why);
    if (!synth)
      return failed(why +
                    " (the build renders the digitised songs with TimGM6mb: install timgm6mb-soundfont and "
                    "libfluidsynth-dev)");
    const size_t samples = digitisedLength(score.restartTicks, score.startupTicks, score.bars);
    std::vector<uint8_t> pcm;
    if (!digitiseSong(compileSetupSong(score, Arrangement::generalMidi), compileSong(score, Arrangement::generalMidi),
                      *synth, digitisedSamples(score.restartTicks), samples, pcm, why))
      return failed(source + ": " + why);
    const std::vector<uint8_t> wav = encodeWav(pcm, 8000);
    const std::optional<WaveLayout> check = readWaveLayout(wav);
    const bool loads = check && check->period == 447 && check->length == samples;
    const size_t length = check ? check->length : 0;
    if (!loads) return failed(source + ": the game's loader does not take " + score.digitised);
    if (!coversFirstPass(length, score.restartTicks, score.startupTicks))
      return failed(source + ": " + score.digitised + " plays " + std::to_string(length) +
                    " samples, fewer than its restart interval and the program's start-up need (" +
                    std::to_string(digitisedSamples(score.restartTicks + score.startupTicks)) +
                    "): its first pass would fall silent before the first restart");
    if (!writeFileAtomically((folder / score.digitised).string(), wav, why)) return failed(why);
  }
  return 0;
}
