/*
 * Builds game folders for the stage programs' tests, runs a stage program in them headless, and
 * reads back what the runs leave. gameFolder links the game's archive into a fresh folder and
 * writes pelk.cfg and a new game's hand-over files. play then writes the input script, fills in
 * the host settings and runs the program. useArchive swaps the linked archive for a rebuilt copy
 * with entries changed. soundStarts, warpStart and traceTime read the trace a run leaves. endFades
 * and expectStartUpFailures combine these into whole checks.
 */
#include "tests/programs/stage_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "formats/archive_format.h"
#include "pc/vga.h"
#include "tests/programs/png_read.h"
#include "tools/archive/archive_builder.h"

namespace fs = std::filesystem;

void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> words(std::initializer_list<int32_t> values) {
  std::vector<uint8_t> bytes;
  for (const int32_t v : values)
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b)));
  return bytes;
}

int32_t wordAt(const std::vector<uint8_t>& bytes, size_t i) {
  uint32_t word = 0;
  // at() throws std::out_of_range when the bytes end before word `i` does.
  for (size_t b = 0; b < 4; ++b) word |= uint32_t{bytes.at(4 * i + b)} << (8 * b);
  return static_cast<int32_t>(word);
}

// pelk.cfg as the setup program writes it: music and sound device, both controllers.
std::vector<uint8_t> config(uint8_t music, uint8_t sound, uint8_t controller1, uint8_t controller2) {
  std::vector<uint8_t> bytes(100, 0);
  // Only the first four bytes come from the arguments; the other sixteen of the head are fixed and
  // the remaining 80 bytes stay zero.
  const uint8_t head[20] = {music, sound, controller1, controller2, 0x20, 0x02, 7,    1,    0x48, 0x50,
                            0x4B,  0x4D,  0x38,        0x1D,        0x17, 0x25, 0x24, 0x26, 0x2D, 0x2C};
  std::copy(std::begin(head), std::end(head), bytes.begin());
  return bytes;
}

// A game folder with the archive, pelk.cfg and the hand-over files of a new game.
void newGameFiles(const fs::path& dir, int32_t lives1, int32_t lives2, int32_t credits) {
  // "$$i.$$$" always gets its seven words; a ship's file is written only for a ship with lives, so
  // gameFolder() leaves "$$2.$$$" out.
  writeBytes(dir / "$$i.$$$", words({credits, lives1, 2, 0, lives2, 2, 0}));
  if (lives1 != 0) writeBytes(dir / "$$1.$$$", words({1, 5, 0, 0, 2, 1, 1, 1, 0, 0}));
  if (lives2 != 0) writeBytes(dir / "$$2.$$$", words({2, 0, 0, 0, 2, 1, 1, 1, 0, 1}));
}

fs::path gameFolder(int32_t lives1, int32_t lives2, int32_t credits) {
  const fs::path dir = freshDirectory();
  // A link rather than a copy; useArchive removes this link before writing, so the game's own
  // archive is never written through it.
  fs::create_symlink(PELK_ARCHIVE, dir / "tavrel.res");
  writeBytes(dir / "pelk.cfg", config(1, 1));
  newGameFiles(dir, lives1, lives2, credits);
  return dir;
}

std::string stageProgramPath(const std::string& program) {
  const std::map<std::string, std::string> built = {{"sortie2", SORTIE2}, {"sortie5", SORTIE5}, {"sortie6", SORTIE6}};
  const auto found = built.find(program);
  if (found == built.end()) {
    // ADD_FAILURE does not stop the test: the bare name is returned and the run then fails on its
    // own.
    ADD_FAILURE() << "no stage program " << program << " is built for the tests";
    return program;
  }
  return found->second;
}

ProgramRun play(const std::string& program, const fs::path& dir, const std::string& input, const std::string& arguments,
                std::map<std::string, std::string> settings, const std::string& wrapper) {
  std::ofstream(dir / "input.txt") << input;
  // emplace keeps a key the caller already set, so a caller's PELK_RUN_LIMIT or PELK_TRACE wins
  // over these defaults.
  settings.emplace("PELK_HOST", "headless");
  settings.emplace("PELK_TRACE", "trace.txt");
  settings.emplace("PELK_INPUT", "input.txt");
  settings.emplace("PELK_RUN_LIMIT", "120");
  // The wrapper is joined as it stands, hence the trailing space it must carry.
  return runProgram(wrapper + shellWord(stageProgramPath(program)) + " " + arguments, settings, dir);
}

namespace {

// Every named entry of the archive file at `path`, in directory order; empty when it is not an
// archive whose entries lie inside it.
std::vector<std::pair<std::string, std::vector<uint8_t>>> archiveEntries(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> real{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
  if (real.size() < kArchiveDirectorySize) return {};
  // Records with an empty name are skipped. One entry reaching past the file's end empties the
  // whole result rather than returning part of it. The sum is taken in 64 bits so offset plus size
  // cannot wrap.
  for (int record = 0; record < kArchiveEntries; ++record) {
    const ArchiveEntry entry = decodeArchiveRecord(record, real.data() + record * kArchiveRecordSize);
    const std::string name(reinterpret_cast<const char*>(entry.name), archiveNameLength(entry));
    if (name.empty()) continue;
    if (uint64_t{entry.offset} + entry.size > real.size()) return {};
    entries.emplace_back(name,
                         std::vector<uint8_t>(real.begin() + entry.offset, real.begin() + entry.offset + entry.size));
  }
  return entries;
}

}  // namespace

std::vector<uint8_t> archiveEntry(const fs::path& dir, const std::string& name) {
  // The whole archive is read and split again on each call.
  for (auto& [entryName, bytes] : archiveEntries(dir / "tavrel.res"))
    if (entryName == name) return bytes;
  return {};
}

// The game's own archive with entries replaced; an empty replacement leaves the entry out (an
// empty stage script: nothing spawns, the boss still comes).
void useArchive(const fs::path& dir, const std::map<std::string, std::vector<uint8_t>>& replacements,
                const std::vector<std::string>& keptEmpty) {
  const auto entries = archiveEntries(PELK_ARCHIVE);
  ASSERT_FALSE(entries.empty()) << PELK_ARCHIVE;
  std::vector<ArchiveInput> inputs;
  // Taken by value so that a replacement can overwrite `bytes` without touching `entries`.
  for (auto [name, bytes] : entries) {
    if (const auto r = replacements.find(name); r != replacements.end()) bytes = r->second;
    // keptEmpty is checked first, so a listed entry stays in with no bytes even when a replacement
    // names it. Any other entry left empty is dropped.
    if (std::find(keptEmpty.begin(), keptEmpty.end(), name) != keptEmpty.end())
      inputs.push_back({name, {}, name});
    else if (!bytes.empty())
      inputs.push_back({name, bytes, name});
  }
  std::vector<uint8_t> archive;
  std::string why;
  ASSERT_TRUE(buildArchive(inputs, archive, why)) << why;
  // Removing first deletes the link itself; writing without this would overwrite PELK_ARCHIVE
  // through the link.
  fs::remove(dir / "tavrel.res");
  writeBytes(dir / "tavrel.res", archive);
}

std::vector<SoundStart> soundStarts(const std::string& trace) {
  std::vector<SoundStart> sounds;
  // Unanchored and matched anywhere in the trace; the period is skipped and only the time, voice
  // and length are kept.
  const std::regex line("([0-9.]+) sound voice ([0-9]) period [0-9]+ length ([0-9]+)");
  for (auto m = std::sregex_iterator(trace.begin(), trace.end(), line); m != std::sregex_iterator(); ++m)
    sounds.push_back({std::stod((*m)[1]), std::stoi((*m)[2]), std::stoi((*m)[3])});
  return sounds;
}

// The first frame of the main loop: the warp sound, the second sound on voice 5 after the
// intro's "ready.wav".
double warpStart(const std::string& trace) {
  int seen = 0;
  // ++seen runs only for voice 5, because && stops early, so the second start on voice 5 is
  // returned.
  for (const SoundStart& s : soundStarts(trace))
    if (s.voice == 5 && ++seen == 2) return s.at;
  return -1;
}

std::vector<uint8_t> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Adding 1000 gives four digits and dropping the first pads to three: 12040 gives "12" and "1040"
// becomes "040", so the result is "12.040".
std::string scriptTime(int ms) { return std::to_string(ms / 1000) + "." + std::to_string(1000 + ms % 1000).substr(1); }

std::string typedKeys(std::initializer_list<std::string> names, double start) {
  std::ostringstream out;
  double t = start;
  for (const std::string& name : names) {
    const bool shifted = name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z';
    const std::string key = shifted ? std::string(1, static_cast<char>(name[0] - 'A' + 'a')) : name;
    // Shift goes down at t, the key at t+0.01 and up at t+0.05, then Shift comes up at t+0.06, all
    // inside the 0.2 s before the next key.
    if (shifted) out << t << " press lshift\n";
    out << t + 0.01 << " press " << key << "\n" << t + 0.05 << " release " << key << "\n";
    if (shifted) out << t + 0.06 << " release lshift\n";
    t += 0.2;
  }
  return out.str();
}

bool handoverLeft(const fs::path& dir) {
  return fs::exists(dir / "$$i.$$$") || fs::exists(dir / "$$1.$$$") || fs::exists(dir / "$$2.$$$");
}

double traceTime(const std::string& trace, const std::string& event) {
  std::smatch m;
  // The first match wins, and `event` is read as a regex, so its special characters act as such.
  if (!std::regex_search(trace, m, std::regex("([0-9.]+) " + event))) return -1;
  return std::stod(m[1]);
}

EndFades endFades(const std::string& program, const fs::path& dir, const std::string& input) {
  EndFades fades;
  // The hand-over files of the game as it was, for the second run.
  const std::vector<uint8_t> game = readBytes(dir / "$$i.$$$");
  const std::vector<uint8_t> ship1 = readBytes(dir / "$$1.$$$");
  const std::vector<uint8_t> ship2 = readBytes(dir / "$$2.$$$");
  ProgramRun run = play(program, dir, input);
  EXPECT_EQ(run.status, 0) << run.output;
  const double end = traceTime(readText(dir / "trace.txt"), "vector 09h restored");
  EXPECT_GT(end, 0.8);
  // Shots start 0.8 s before the end, so an earlier end would ask for negative times.
  if (end <= 0.8) return fades;
  std::string shots;
  constexpr int kShots = 160;
  for (int i = 0; i < kShots; ++i)
    shots += std::to_string(end - 0.8 + i * 0.005) + ":red" + std::to_string(i) + ".png,";
  shots += std::to_string(end - 0.001) + ":black.png";
  writeBytes(dir / "$$i.$$$", game);
  if (!ship1.empty()) writeBytes(dir / "$$1.$$$", ship1);
  if (!ship2.empty()) writeBytes(dir / "$$2.$$$", ship2);
  run = play(program, dir, input, "15 200 127 ./", {{"PELK_SCREENSHOTS", shots}});
  EXPECT_EQ(run.status, 0) << run.output;
  const uint32_t red = uint32_t{pc::dacTo8(63)} << 16 | uint32_t{pc::dacTo8(10)} << 8 | pc::dacTo8(10);
  for (int i = 0; i < kShots; ++i) {
    RgbImage shot;
    // A picture that cannot be read is skipped; mostRed keeps the largest count of the tint in any
    // one picture.
    if (!readPng((dir / ("red" + std::to_string(i) + ".png")).string(), shot)) continue;
    fades.mostRed = std::max(fades.mostRed, static_cast<int>(std::count(shot.rgb.begin(), shot.rgb.end(), red)));
  }
  RgbImage black;
  EXPECT_TRUE(readPng((dir / "black.png").string(), black));
  fades.black = static_cast<int>(std::count(black.rgb.begin(), black.rgb.end(), 0u));
  return fades;
}

void expectStartUpFailures(const std::string& program, const std::vector<StartUpFailure>& cases) {
  for (const StartUpFailure& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path dir = gameFolder();
    c.spoil(dir);
    // Read after spoil(), because a case may delete the game file.
    const bool hadGame = std::filesystem::exists(dir / "$$i.$$$");
    const std::vector<uint8_t> ship = readBytes(dir / "$$1.$$$");
    const ProgramRun run = play(program, dir, "", c.arguments, c.settings);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_EQ(std::filesystem::exists(dir / "$$i.$$$"), hadGame);
    EXPECT_TRUE(std::filesystem::exists(dir / "$$1.$$$"));
    EXPECT_EQ(readBytes(dir / "$$1.$$$"), ship);
    // Without "mode 13h" in the trace, the program never switched the screen into its video mode.
    EXPECT_EQ(readText(dir / "trace.txt").find("mode 13h"), std::string::npos);
  }
}
