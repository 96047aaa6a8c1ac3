// The setup program `key`, driven headless through its dialogs by input scripts: the file it
// saves, byte for byte; what it leaves alone; the trace of modes, keyboard handlers and
// NumLock; and golden pictures of every dialog. Each picture's hash below was recorded after
// looking at its PNG in the test's folder; when one changes, look at the new picture first.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <regex>

#include "engine/config.h"
#include "pc/display.h"
#include "pc/folder_lock.h"
#include "pc/vga.h"
#include "tests/programs/key_walk.h"
#include "tests/programs/png_read.h"
#include "tests/programs/run_program.h"

namespace {

using Bytes = std::vector<uint8_t>;
using key_walk::Step;

const std::string kKey = KEY_PROGRAM;

// A file with valid values everywhere and none of the defaults, bytes 28-99 included: what
// the setup program must keep or leave alone.
Bytes fixtureFile() {
  Bytes b = {2,    0,    1,    2,    0x30, 0x02, 12, 5,    0x11, 0x1F, 0x1E, 0x20, 0x39, 0x0F, 0x48, 0x50, 0x4B,
             0x4D, 0x1C, 0x36, 0x2C, 0x01, 0,    0,  0x36, 0x01, 0,    0,    0x00, 0xFF, 2,    0,    0,    0,
             7,    0,    0,    0,    0x50, 0,    0,  0,    0xFA, 0,    0,    0,    0xDE, 0xAD, 0xBE, 0xEF};
  const std::string dir = "D:\\PELK\\";
  b.insert(b.end(), dir.begin(), dir.end());
  b.push_back(0);
  while (b.size() < 100) b.push_back(static_cast<uint8_t>('x' + b.size() % 3));  // kept, though past the NUL
  return b;
}

Bytes readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct KeyRun {
  ProgramRun program;
  std::string trace;
};

struct Where {
  std::filesystem::path cwd;              // where key runs and keeps pelk.cfg
  std::filesystem::path out;              // the script, the trace and the screenshots
  std::string command = shellWord(kKey);  // the program, and before it who runs it
};

// Runs key with the walk as its input script; screenshots land in `where.out`.
KeyRun runWalk(const Where& where, std::vector<Step> walk, std::map<std::string, std::string> settings = {},
               const std::string& extra = "") {
  for (Step& step : walk)
    if (!step.shot.empty()) step.shot = (where.out / step.shot).string();
  {
    std::ofstream script(where.out / "walk.script");
    script << key_walk::script(walk, extra);
  }
  // Read by whoever runs the program, whatever the test's umask.
  std::filesystem::permissions(where.out / "walk.script",
                               std::filesystem::perms::others_read | std::filesystem::perms::group_read,
                               std::filesystem::perm_options::add);
  settings.insert({{"PELK_HOST", "headless"},
                   {"PELK_INPUT", (where.out / "walk.script").string()},
                   {"PELK_TRACE", (where.out / "trace.txt").string()},
                   {"PELK_PROGRAM_PATH", "/opt/pelk/key"},
                   {"PELK_RUN_LIMIT", key_walk::seconds(key_walk::end(walk) + 5)}});
  KeyRun run;
  run.program = runProgram(where.command, settings, where.cwd);
  run.trace = readText(where.out / "trace.txt");
  return run;
}

KeyRun runWalk(const std::filesystem::path& dir, std::vector<Step> walk,
               std::map<std::string, std::string> settings = {}, const std::string& extra = "") {
  return runWalk(Where{dir, dir}, std::move(walk), std::move(settings), extra);
}

// Whether a save's temporary file ("pelk.cfg.tmp" and a unique ending) was left in `dir`.
bool temporaryLeft(const std::filesystem::path& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("pelk.cfg.tmp")) return true;
  return false;
}

// The state NumLock's light was last set to, as the trace shows it ("num" or "off").
std::string lastLeds(const std::string& trace) {
  const size_t at = trace.rfind("keyboard leds ");
  if (at == std::string::npos) return "unchanged";
  return trace.substr(at + 14, trace.find('\n', at) - at - 14);
}

// Mode 12h first, text mode last, the program's own end, and every keyboard capture undone.
void expectCleanEnd(const KeyRun& run) {
  EXPECT_EQ(run.program.status, 0) << run.program.output;
  const size_t graphics = run.trace.find(" mode 12h\n");
  const size_t text = run.trace.rfind(" mode 03h\n");
  ASSERT_NE(graphics, std::string::npos);
  ASSERT_NE(text, std::string::npos);
  EXPECT_LT(graphics, text);
  EXPECT_EQ(run.trace.find(" mode ", graphics + 1), text) << "no other mode set between";
  EXPECT_NE(run.trace.find("end status 0\n"), std::string::npos);
  // The capture's handler is in force only between a "set" and the "restored" that follows.
  std::string vectors;
  for (size_t at = run.trace.find("vector 09h "); at != std::string::npos; at = run.trace.find("vector 09h ", at + 1))
    vectors += run.trace.compare(at, 14, "vector 09h set") == 0 ? 'S' : 'R';
  for (size_t i = 0; i < vectors.size(); ++i) EXPECT_EQ(vectors[i], i % 2 ? 'R' : 'S') << "INT 9 change " << i;
  EXPECT_EQ(vectors.size() % 2, 0u) << "INT 9 left with the capture's handler";
}

// The 16 colours of the mode's power-on palette, by index.
constexpr std::array<uint32_t, 16> kEgaColours = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The colour indexes of a 640 x 480 screenshot, hashed as the unit tests hash the screen.
std::string indexHash(const std::filesystem::path& png) {
  RgbImage shot;
  if (!readPng(png.string(), shot) || shot.width != 640 || shot.height != 480) return "no 640x480 picture";
  pc::IndexImage image{640, 480, {}};
  for (uint32_t rgb : shot.rgb) {
    size_t index = 0;
    while (index < kEgaColours.size() && kEgaColours[index] != rgb) ++index;
    if (index == kEgaColours.size()) return "a colour outside the palette";
    image.pixels.push_back(static_cast<uint8_t>(index));
  }
  return pc::indexImageHash(image);
}

void expectGolden(const std::filesystem::path& dir, const std::map<std::string, std::string>& hashes) {
  for (const auto& [name, hash] : hashes) EXPECT_EQ(indexHash(dir / name), hash) << "look at " << (dir / name);
}

std::vector<Step> steps(std::initializer_list<const char*> keys) {
  std::vector<Step> walk;
  for (const char* k : keys) walk.push_back({k, ""});
  return walk;
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// On the fixture: music "None" (from General MIDI), then sound "Sound Blaster" (from None) and
// out of its Sound Blaster dialog; the main menu's cursor is then on "Select Sound card".
std::vector<Step> someChanges() {
  return steps({"enter", "up", "up", "enter", "down", "enter", "down", "enter", "esc", "esc"});
}

TEST(Key, NewUserWalkSavesTheExpectedFileAndShowsEveryDialog) {
  const auto dir = freshDirectory();
  const KeyRun run = runWalk(dir, key_walk::newUser(), {{"PELK_BLASTER", "240,5,3"}, {"BLASTER", "a220 i10 d1"}},
                             "0.1 stick A plug\n");
  expectCleanEnd(run);
  EXPECT_EQ(readBytes(dir / "pelk.cfg"), key_walk::newUserFile(288));
  EXPECT_FALSE(temporaryLeft(dir));
  // Two captures for Fire: Z, refused once, then Space.
  EXPECT_EQ(count(run.trace, "vector 09h set"), 2);
  EXPECT_EQ(lastLeds(run.trace), "num");
  expectGolden(dir, {
                        {"setup-screen.png", "1bc353039a6a40c7"},
                        {"music-dialog.png", "6997d4568de7a832"},
                        {"sound-dialog.png", "ffc9187726f31455"},
                        {"blaster-dialog.png", "ceceb488fb2c16e3"},
                        {"port-picker.png", "90abcd50879fab71"},
                        {"irq-picker.png", "f55efba0e61a3536"},
                        {"dma-picker.png", "446cf179cb8d1190"},
                        {"player-picker.png", "b469b1b7c9595a67"},
                        {"controller-dialog.png", "3284c324c85bba58"},
                        {"key-awaited.png", "60d1a9170731d55e"},
                        {"key-defined-box.png", "b2e1398afe0caf22"},
                    });
}

// The fixture with music "None" and sound "Sound Blaster".
Bytes fixtureChanged() {
  Bytes b = fixtureFile();
  b[0] = 0;
  b[1] = 1;
  return b;
}

TEST(Key, ExitAndEscLeaveTheFileAsItWasAndSaveKeepsWhatNoDialogSets) {
  const struct {
    const char* name;
    std::vector<Step> leave;
    Bytes expected;
  } cases[] = {
      {"exit", steps({"down", "down", "down", "enter"}), fixtureFile()},
      {"esc", steps({"esc"}), fixtureFile()},
      {"save", steps({"down", "down", "down", "down", "enter"}),
       [] {
         Bytes b = fixtureChanged();
         b[28] = 0x21;
         b[29] = 0x40;
         return b;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = freshDirectory() / c.name;
    std::filesystem::create_directories(dir);
    writeBytes(dir / "pelk.cfg", fixtureFile());
    const KeyRun run = runWalk(dir, someChanges() + c.leave);
    expectCleanEnd(run);
    EXPECT_EQ(readBytes(dir / "pelk.cfg"), c.expected);
    EXPECT_EQ(lastLeds(run.trace), "num");
  }
}

// The saved file is what the stage and title programs read.
TEST(Key, TheStageAndTitleReadersAcceptTheSavedFile) {
  const auto dir = freshDirectory();
  const KeyRun run = runWalk(dir, steps({"up", "enter"}));
  expectCleanEnd(run);
  Config stage, title;
  std::string error;
  ASSERT_TRUE(readConfig(dir.string() + "/", stage, error)) << error;
  ASSERT_TRUE(readTitleConfig(dir.string() + "/", title, error)) << error;
  const Config defaults;
  EXPECT_EQ(stage.keys, defaults.keys);
  EXPECT_EQ(title.frameDelay, defaults.frameDelay);
}

// A save that fails is shown, the old file stays, and the menu goes on: Esc then leaves.
TEST(Key, AFailedSaveIsShownAndKeepsTheOldFile) {
  // A folder the program cannot write in, the program's copy beside it.
  const OtherUser user;
  const Where where{user.folder() / "locked", user.folder() / "out", user.prefix() + user.program(kKey)};
  std::filesystem::create_directories(where.cwd);
  std::filesystem::create_directories(where.out);
  writeBytes(where.cwd / "pelk.cfg", fixtureFile());
  user.share();
  std::filesystem::permissions(where.cwd, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                              std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                              std::filesystem::perms::others_read |
                                              std::filesystem::perms::others_exec);
  std::filesystem::permissions(where.out, std::filesystem::perms::all);
  std::vector<Step> walk = someChanges() + steps({"down", "down", "down", "down"});
  walk.push_back({"enter", "save-failed.png"});
  walk = walk + steps({"enter", "esc"});
  const KeyRun run = runWalk(where, walk);
  std::filesystem::permissions(where.cwd, std::filesystem::perms::owner_all);
  expectCleanEnd(run);
  EXPECT_EQ(readBytes(where.cwd / "pelk.cfg"), fixtureFile());
  EXPECT_FALSE(temporaryLeft(where.cwd));
  const std::string says = "key: " + std::filesystem::canonical(where.cwd).string() + "/pelk.cfg cannot be saved: ";
  EXPECT_NE(run.program.output.find(says), std::string::npos) << run.program.output;
  EXPECT_EQ(lastLeds(run.trace), "num");
  expectGolden(where.out, {{"save-failed.png", "8756d77e8d9e11af"}});
}

// Codes past the name table (F11 and 7Fh, which a file may hold) show as blanks.
TEST(Key, KeysWithoutANameShowAsBlanks) {
  const auto dir = freshDirectory();
  Bytes file = fixtureFile();
  file[8 + 1] = 0x57;
  file[8 + 4] = 0x7F;
  writeBytes(dir / "pelk.cfg", file);
  std::vector<Step> walk = steps({"up", "up", "up", "enter"});
  walk.push_back({"enter", "unnamed-keys.png"});
  walk = walk + steps({"esc", "esc"});
  const KeyRun run = runWalk(dir, walk);
  expectCleanEnd(run);
  EXPECT_EQ(readBytes(dir / "pelk.cfg"), file);
  expectGolden(dir, {{"unnamed-keys.png", "8ae5259c4af2dd92"}});
}

// Closing the window is "Exit" from wherever the user is: nothing saved, text mode, status 0,
// the keyboard and NumLock given back.
TEST(Key, ClosingTheWindowLeavesLikeExit) {
  const struct {
    const char* name;
    std::vector<Step> walk;
  } cases[] = {
      {"main-menu", steps({"down", "enter", "esc"})},
      {"picker", steps({"down", "enter", "enter", "down", "enter"})},
      {"capture", steps({"up", "up", "up", "enter", "enter", "enter"})},
      {"message-box", steps({"up", "up", "up", "enter", "enter", "enter", "i"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = freshDirectory() / c.name;
    std::filesystem::create_directories(dir);
    const KeyRun run = runWalk(dir, c.walk + steps({"close"}));
    expectCleanEnd(run);
    EXPECT_NE(run.trace.find("close requested"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "pelk.cfg"));
    EXPECT_EQ(lastLeds(run.trace), "num");
  }
}

// NumLock off at the start is left off.
TEST(Key, NumLockOffStaysOff) {
  const auto dir = freshDirectory();
  writeBytes(dir / "pelk.cfg", fixtureFile());
  const KeyRun run =
      runWalk(dir, someChanges() + steps({"kp2", "kp2", "kp2", "kp2", "enter"}), {{"PELK_NUMLOCK", "0"}});
  expectCleanEnd(run);
  EXPECT_EQ(lastLeds(run.trace), "unchanged");
  EXPECT_EQ(readBytes(dir / "pelk.cfg")[0], 0) << "music None, chosen with the keypad's arrows";
}

// A pelk.cfg that is there but cannot be read: key starts from the defaults, as it always did,
// and says which file and why, and whether Save will replace it: never a folder, a link or a
// FIFO, which Save leaves as they are. The first run, with no file, is quiet.
TEST(Key, AnUnreadableFileIsNamedAndTheDefaultsShown) {
  const struct {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    const char* says;
  } cases[] = {
      {"missing", [](const std::filesystem::path&) {}, nullptr},
      {"folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
       "pelk.cfg cannot be read: Is a directory; starting from the defaults, and Save cannot replace it (Is a "
       "directory): remove it to save"},
      {"link-loop", [](const std::filesystem::path& file) { std::filesystem::create_symlink("pelk.cfg", file); },
       "pelk.cfg cannot be read: Too many levels of symbolic links; starting from the defaults, and Save cannot "
       "replace it (not a regular file): remove it to save"},
      {"fifo", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
       "pelk.cfg cannot be read: not a regular file; starting from the defaults, and Save cannot replace it (not "
       "a regular file): remove it to save"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = freshDirectory() / c.name;
    std::filesystem::create_directories(dir);
    c.make(dir / "pelk.cfg");
    const KeyRun run = runWalk(dir, steps({"esc"}));
    expectCleanEnd(run);
    if (c.says == nullptr)
      EXPECT_EQ(run.program.output.find("cannot be read"), std::string::npos) << run.program.output;
    else
      EXPECT_NE(run.program.output.find("key: " + std::filesystem::canonical(dir).string() + "/" + c.says),
                std::string::npos)
          << run.program.output;
  }
}

// While another program holds the folder, key says so, ends non-zero and touches nothing:
// no mode set, pelk.cfg as it was.
TEST(Key, AnotherProgramInTheFolderStopsItBeforeAnything) {
  const auto dir = freshDirectory();
  writeBytes(dir / "pelk.cfg", fixtureFile());
  pc::FolderLock other;
  ASSERT_EQ(other.take(dir.string()), pc::FolderLock::Result::taken);
  const KeyRun run = runWalk(dir, steps({"up", "enter"}));
  EXPECT_NE(run.program.status, 0);
  EXPECT_NE(run.program.output.find("another game or setup program is running in this folder"), std::string::npos)
      << run.program.output;
  EXPECT_EQ(run.trace.find(" mode "), std::string::npos) << run.trace;
  EXPECT_EQ(readBytes(dir / "pelk.cfg"), fixtureFile());
}

}  // namespace
