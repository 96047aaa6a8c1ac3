// pelk.cfg as every program reads and writes it: the layout, the checks, and saves that never
// leave a torn or lost file.
#include "engine/config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "pc/files.h"
#include "tests/test_root.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class ConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = testRoot() / (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    dir_ = root_.string() + "/";
  }
  void TearDown() override { pc::failWritesAfterForTest(-1); }

  std::string file() const { return dir_ + "pelk.cfg"; }
  void put(const Bytes& bytes) const {
    std::ofstream out(file(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  Bytes contents() const {
    std::ifstream in(file(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // Everything in the directory: a left-over temporary file shows here.
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root_;
  std::string dir_;
};

void putLe(Bytes& bytes, size_t at, int32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// The bytes of a first save of the defaults by a setup program at /opt/pelk/key.
Bytes firstSaveOfDefaults() {
  Bytes b = {0x01, 0x01, 0x00, 0x00, 0x20, 0x02, 0x07, 0x01, 0x48, 0x50, 0x4B, 0x4D, 0x38, 0x1D, 0x17, 0x25, 0x24,
             0x26, 0x2D, 0x2C, 0,    0,    0,    0,    0,    0,    0,    0,    0x21, 0x40, 0,    0,    0,    0,
             0x0F, 0,    0,    0,    0x7F, 0,    0,    0,    0xC8, 0,    0,    0,    0,    0,    0,    0};
  const std::string dir = "/opt/pelk/";
  b.insert(b.end(), dir.begin(), dir.end());
  b.resize(100, 0);
  return b;
}

// A valid file in which no field holds its default, with reserved bytes and bytes after the
// install directory's NUL that no program looks at.
Bytes sampleFile() {
  Bytes b(100, 0);
  const uint8_t head[] = {2, 0, 1, 2, 0x40, 0x02, 5, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::copy(std::begin(head), std::end(head), b.begin());
  putLe(b, 20, 512);
  putLe(b, 24, 1000);
  b[28] = 0x21;
  b[29] = 0x40;
  putLe(b, 30, 2);
  putLe(b, 34, 3);
  putLe(b, 38, 44);
  putLe(b, 42, 255);
  b[46] = 0xDE, b[47] = 0xAD, b[48] = 0xBE, b[49] = 0xEF;
  const std::string dir = "/home/ann/pelk/";
  std::copy(dir.begin(), dir.end(), b.begin() + 50);
  b[90] = 0x77;  // after the NUL
  return b;
}

Config sampleRecord() {
  Config c;
  c.musicDevice = 2;
  c.soundDevice = 0;
  c.controllers = {1, 2};
  c.sbPort = 0x240;
  c.sbIrq = 5;
  c.sbDma = 3;
  c.keys = {{{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}};
  c.joystickCentreX = 512;
  c.joystickCentreY = 1000;
  c.titleChoice = 2;
  c.frameDelay = 3;
  c.musicVolume = 44;
  c.effectVolume = 255;
  c.reserved = {0xDE, 0xAD, 0xBE, 0xEF};
  const Bytes file = sampleFile();
  std::copy(file.begin() + 50, file.end(), c.installDir.begin());
  return c;
}

TEST_F(ConfigFile, FirstSaveOfTheDefaultsWritesTheDesignedBytes) {
  Config config;
  std::string error;
  ASSERT_TRUE(writeConfigFile(dir_, config, true, "/opt/pelk/key", error)) << error;
  EXPECT_EQ(contents(), firstSaveOfDefaults());
  EXPECT_EQ(listing(), std::vector<std::string>{"pelk.cfg"});
}

// Reserved bytes, the bytes after the install directory's NUL, and the title program's fields
// (bytes 30-49) all come back as they were read.
TEST_F(ConfigFile, ReadThenSaveGivesTheSameBytes) {
  put(sampleFile());
  Config config;
  readConfigFile(dir_, config);
  EXPECT_EQ(config, sampleRecord());
  std::string error;
  ASSERT_TRUE(writeConfigFile(dir_, config, false, "/somewhere/else/key", error)) << error;
  EXPECT_EQ(contents(), sampleFile());
}

TEST_F(ConfigFile, TitleWriteBackChangesOnlyBytes30To45) {
  Bytes distinct(100);
  for (size_t i = 0; i < distinct.size(); ++i) distinct[i] = static_cast<uint8_t>(0xFF - i);
  put(distinct);
  Config config;
  config.titleChoice = 1;
  config.frameDelay = 25;
  config.musicVolume = 0;
  config.effectVolume = 254;
  std::string error;
  ASSERT_TRUE(writeTitleConfig(dir_, config, error)) << error;
  Bytes expected = distinct;
  putLe(expected, 30, 1);
  putLe(expected, 34, 25);
  putLe(expected, 38, 0);
  putLe(expected, 42, 254);
  EXPECT_EQ(contents(), expected);
}

// The setup program's save is the file the stage and title programs open: one name, in lower
// case, in every program.
TEST_F(ConfigFile, TheSetupSaveIsTheFileTheOtherProgramsRead) {
  EXPECT_FALSE(configExists(dir_));
  Config saved = sampleRecord();
  std::string error;
  ASSERT_TRUE(writeConfigFile(dir_, saved, true, "/opt/pelk/key", error)) << error;
  EXPECT_TRUE(configExists(dir_));
  EXPECT_EQ(listing(), std::vector<std::string>{"pelk.cfg"});
  Config stage, title;
  ASSERT_TRUE(readConfig(dir_, stage, error)) << error;
  ASSERT_TRUE(readTitleConfig(dir_, title, error)) << error;
  EXPECT_EQ(stage.keys, saved.keys);
  EXPECT_EQ(stage.joystickCentreY, saved.joystickCentreY);
  EXPECT_EQ(title.effectVolume, saved.effectVolume);
}

// Missing and short files: the stage and title programs refuse them; the setup program takes
// the whole fields the file holds and keeps its defaults for the rest.
TEST_F(ConfigFile, BadFiles) {
  // Where each field of the file ends, and how to take it over from the sample record.
  const std::vector<std::pair<size_t, std::function<void(Config&, const Config&)>>> fields = {
      {1, [](Config& c, const Config& s) { c.musicDevice = s.musicDevice; }},
      {2, [](Config& c, const Config& s) { c.soundDevice = s.soundDevice; }},
      {3, [](Config& c, const Config& s) { c.controllers[0] = s.controllers[0]; }},
      {4, [](Config& c, const Config& s) { c.controllers[1] = s.controllers[1]; }},
      {6, [](Config& c, const Config& s) { c.sbPort = s.sbPort; }},
      {7, [](Config& c, const Config& s) { c.sbIrq = s.sbIrq; }},
      {8, [](Config& c, const Config& s) { c.sbDma = s.sbDma; }},
      {14, [](Config& c, const Config& s) { c.keys[0] = s.keys[0]; }},
      {20, [](Config& c, const Config& s) { c.keys[1] = s.keys[1]; }},
      {24, [](Config& c, const Config& s) { c.joystickCentreX = s.joystickCentreX; }},
      {28, [](Config& c, const Config& s) { c.joystickCentreY = s.joystickCentreY; }},
      {34, [](Config& c, const Config& s) { c.titleChoice = s.titleChoice; }},
      {38, [](Config& c, const Config& s) { c.frameDelay = s.frameDelay; }},
      {42, [](Config& c, const Config& s) { c.musicVolume = s.musicVolume; }},
      {46, [](Config& c, const Config& s) { c.effectVolume = s.effectVolume; }},
      {50, [](Config& c, const Config& s) { c.reserved = s.reserved; }},
      {100, [](Config& c, const Config& s) { c.installDir = s.installDir; }},
  };
  const auto prefixRecord = [&](size_t size) {
    Config c;
    for (const auto& [end, take] : fields)
      if (end <= size) take(c, sampleRecord());
    return c;
  };
  const struct {
    const char* name;
    bool exists;
    size_t size;
    bool stageReads, titleReads;
  } rows[] = {
      {"missing", false, 0, false, false},  {"empty", true, 0, false, false},    {"10 bytes", true, 10, false, false},
      {"27 bytes", true, 27, false, false}, {"28 bytes", true, 28, true, false}, {"45 bytes", true, 45, true, false},
      {"46 bytes", true, 46, true, true},   {"whole", true, 100, true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove(file());
    const Bytes sample = sampleFile();
    if (row.exists) put(Bytes(sample.begin(), sample.begin() + static_cast<long>(row.size)));
    Config setup;
    readConfigFile(dir_, setup);
    EXPECT_EQ(setup, prefixRecord(row.size));

    Config stage, title;
    std::string error;
    EXPECT_EQ(readConfig(dir_, stage, error), row.stageReads);
    if (row.stageReads) {
      EXPECT_EQ(stage, prefixRecord(28));
    } else {
      EXPECT_EQ(error, dir_ + "pelk.cfg is missing or too short: run key first");
    }
    error.clear();
    EXPECT_EQ(readTitleConfig(dir_, title, error), row.titleReads);
    if (row.titleReads) {
      EXPECT_EQ(title, prefixRecord(46));
    } else {
      EXPECT_FALSE(error.empty());
    }

    // The title program's write-back never creates or patches a file it could not have read.
    Config choice;
    choice.titleChoice = 1;
    EXPECT_EQ(writeTitleConfig(dir_, choice, error), row.titleReads);
    if (!row.titleReads) {
      EXPECT_EQ(fs::exists(file()), row.exists);
      if (row.exists) {
        EXPECT_EQ(contents(), Bytes(sample.begin(), sample.begin() + static_cast<long>(row.size)));
      }
    }
  }
}

// The title's write-back copies the file whole: one of 64 KB keeps its bytes past the record,
// and a larger one (here a sparse gigabyte, as a damaged disk might leave) is refused and kept,
// never read into memory and copied.
TEST_F(ConfigFile, TheWriteBackRefusesAFileFarLargerThanKeyWrites) {
  Config choice;
  choice.titleChoice = 2;
  std::string error;
  Bytes large = sampleFile();
  large.resize(65536, 0x5A);
  put(large);
  ASSERT_TRUE(writeTitleConfig(dir_, choice, error)) << error;
  const Bytes rewritten = contents();
  ASSERT_EQ(rewritten.size(), large.size());
  EXPECT_EQ(rewritten[30], 2);
  EXPECT_TRUE(std::equal(large.begin() + 46, large.end(), rewritten.begin() + 46));

  fs::resize_file(file(), uintmax_t{1} << 30);
  EXPECT_FALSE(writeTitleConfig(dir_, choice, error));
  EXPECT_NE(error.find("pelk.cfg is over 65536 bytes"), std::string::npos) << error;
  EXPECT_EQ(fs::file_size(file()), uintmax_t{1} << 30);
  EXPECT_EQ(listing(), std::vector<std::string>{"pelk.cfg"});
}

TEST_F(ConfigFile, AllBytes0xFF) {
  put(Bytes(100, 0xFF));
  Config c;
  readConfigFile(dir_, c);
  Config expected;
  expected.musicDevice = 3;
  expected.soundDevice = 0;
  expected.controllers = {0, 0};
  expected.sbPort = 0xFFFF;  // only shown and passed on: kept
  expected.sbIrq = 7;
  expected.sbDma = 1;
  expected.keys = {};
  expected.joystickCentreX = expected.joystickCentreY = 0;
  expected.titleChoice = 0;
  expected.frameDelay = 0;
  expected.musicVolume = expected.effectVolume = 0;
  expected.reserved.fill(0xFF);
  expected.installDir.fill(0xFF);
  EXPECT_EQ(c, expected);
}

// One row per field: a value just outside its range, and the edges that stay. The check runs
// on every read that covers the field.
TEST_F(ConfigFile, EveryReadChecksEveryFieldItCovers) {
  const struct {
    const char* field;
    size_t offset;
    int width;
    int32_t stored;
    int32_t expected;
    int32_t (*get)(const Config&);
  } rows[] = {
      {"musicDevice", 0, 1, 4, 3, [](const Config& c) -> int32_t { return c.musicDevice; }},
      {"musicDevice", 0, 1, 3, 3, [](const Config& c) -> int32_t { return c.musicDevice; }},
      {"soundDevice", 1, 1, 2, 0, [](const Config& c) -> int32_t { return c.soundDevice; }},
      {"controller 1", 2, 1, 3, 0, [](const Config& c) -> int32_t { return c.controllers[0]; }},
      {"controller 2", 3, 1, 2, 2, [](const Config& c) -> int32_t { return c.controllers[1]; }},
      {"sbPort", 4, 2, 0x1234, 0x1234, [](const Config& c) -> int32_t { return c.sbPort; }},
      {"sbIrq", 6, 1, 1, 7, [](const Config& c) -> int32_t { return c.sbIrq; }},
      {"sbIrq", 6, 1, 16, 7, [](const Config& c) -> int32_t { return c.sbIrq; }},
      {"sbIrq", 6, 1, 15, 15, [](const Config& c) -> int32_t { return c.sbIrq; }},
      {"sbDma", 7, 1, 8, 1, [](const Config& c) -> int32_t { return c.sbDma; }},
      {"sbDma", 7, 1, 0, 0, [](const Config& c) -> int32_t { return c.sbDma; }},
      {"key 1 up", 8, 1, 0, 0, [](const Config& c) -> int32_t { return c.keys[0][0]; }},
      {"key 1 bomb", 13, 1, 128, 0, [](const Config& c) -> int32_t { return c.keys[0][5]; }},
      {"key 2 up", 14, 1, 127, 127, [](const Config& c) -> int32_t { return c.keys[1][0]; }},
      {"key 2 bomb", 19, 1, 0xFF, 0, [](const Config& c) -> int32_t { return c.keys[1][5]; }},
      {"joystickCentreX", 20, 4, -1, 0, [](const Config& c) { return c.joystickCentreX; }},
      {"joystickCentreX", 20, 4, 1024, 1024, [](const Config& c) { return c.joystickCentreX; }},
      {"joystickCentreY", 24, 4, 1025, 0, [](const Config& c) { return c.joystickCentreY; }},
      {"titleChoice", 30, 4, 3, 0, [](const Config& c) { return c.titleChoice; }},
      {"titleChoice", 30, 4, -1, 0, [](const Config& c) { return c.titleChoice; }},
      {"frameDelay", 34, 4, 26, 25, [](const Config& c) { return c.frameDelay; }},
      {"frameDelay", 34, 4, -5, 0, [](const Config& c) { return c.frameDelay; }},
      {"musicVolume", 38, 4, 256, 255, [](const Config& c) { return c.musicVolume; }},
      {"effectVolume", 42, 4, -1, 0, [](const Config& c) { return c.effectVolume; }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.field) + " = " + std::to_string(row.stored));
    Bytes b = sampleFile();
    for (int i = 0; i < row.width; ++i)
      b[row.offset + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(row.stored) >> (8 * i));
    put(b);
    std::string error;
    Config setup, stage, title;
    readConfigFile(dir_, setup);
    EXPECT_EQ(row.get(setup), row.expected);
    ASSERT_TRUE(readTitleConfig(dir_, title, error));
    EXPECT_EQ(row.get(title), row.expected);
    ASSERT_TRUE(readConfig(dir_, stage, error));
    if (row.offset < kStageConfigSize) {
      EXPECT_EQ(row.get(stage), row.expected);
    }
  }
}

TEST_F(ConfigFile, InstallDirOnTheFirstSaveOnly) {
  const std::string dir49 = "/" + std::string(47, 'd') + "/";
  const std::string dir50 = "/" + std::string(48, 'd') + "/";
  const std::string old = "C:\\TAVREL";
  const struct {
    const char* name;
    std::string ownPath;
    bool firstSave;
    std::string expected;
  } rows[] = {
      {"absolute", "/opt/pelk/key", true, "/opt/pelk/"},
      {"relative", "./key", true, "./"},
      {"no directory", "key", true, ""},
      {"DOS path: the drive in capitals", "c:\\games\\x\\key.exe", true, "C:\\games\\x\\"},
      {"DOS drive alone", "c:key.exe", true, "C:"},
      {"mixed: the last separator ends it", "c:/games\\x/key.exe", true, "C:/games\\x/"},
      {"49 characters fit with the NUL", dir49 + "key", true, dir49},
      {"50 characters do not: the old value stays", dir50 + "key", true, old},
      {"later saves keep it", "/opt/pelk/key", false, old},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Config config;
    std::string error;
    ASSERT_TRUE(writeConfigFile(dir_, config, row.firstSave, row.ownPath, error)) << error;
    const Bytes b = contents();
    ASSERT_EQ(b.size(), 100u);
    Bytes expected(50, 0);
    std::copy(row.expected.begin(), row.expected.end(), expected.begin());
    EXPECT_EQ(Bytes(b.begin() + 50, b.end()), expected);
  }
}

// A save that fails part way leaves the old file byte for byte, no temporary file, and tells
// the caller.
TEST_F(ConfigFile, FailedSavesKeepTheOldFile) {
  const Bytes old = sampleFile();
  Config changed;
  changed.musicDevice = 0;
  for (int64_t writtenBeforeFailing : {0, 40, 99}) {
    SCOPED_TRACE(writtenBeforeFailing);
    put(old);
    pc::failWritesAfterForTest(writtenBeforeFailing);
    std::string error;
    EXPECT_FALSE(writeConfigFile(dir_, changed, false, "key", error));
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    EXPECT_FALSE(writeTitleConfig(dir_, changed, error));
    EXPECT_EQ(contents(), old);
    EXPECT_EQ(listing(), std::vector<std::string>{"pelk.cfg"});
  }
  pc::failWritesAfterForTest(-1);

  // The rename fails: pelk.cfg is a directory. The temporary file written beside it goes.
  fs::remove(file());
  fs::create_directory(file());
  std::string error;
  EXPECT_FALSE(writeConfigFile(dir_, changed, false, "key", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(listing(), std::vector<std::string>{"pelk.cfg"});
  EXPECT_TRUE(fs::is_directory(file()));
}

// The setup program starts from the defaults whatever the file is, but a file that is there and
// cannot be read is named with the reason, since the next save replaces it. A missing file is
// the first run and says nothing.
TEST_F(ConfigFile, TheSetupReaderNamesAFileItCannotRead) {
  const struct {
    const char* name;
    std::function<void()> make;
    std::string reason;  // empty: no warning
  } rows[] = {
      {"missing", [] {}, ""},
      {"short", [this] { put(Bytes(10, 1)); }, ""},
      {"a folder", [this] { fs::create_directory(file()); }, std::strerror(EISDIR)},
      {"a link to itself", [this] { fs::create_symlink("pelk.cfg", file()); }, std::strerror(ELOOP)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove_all(file());
    row.make();
    Config config;
    const std::string warning = readConfigFile(dir_, config);
    if (row.reason.empty()) {
      EXPECT_EQ(warning, "");
    } else {
      EXPECT_NE(warning.find(file()), std::string::npos) << warning;
      EXPECT_NE(warning.find(row.reason), std::string::npos) << warning;
      EXPECT_EQ(config, Config{});
    }
  }
}

TEST_F(ConfigFile, UnwritableDirectories) {
  // /proc takes no new files, not even from root; a directory below a plain file cannot exist.
  put(sampleFile());
  // Each message names the file by its full path, or the folder when that is what is missing.
  const struct {
    std::string directory;
    std::string says;
  } cases[] = {
      {"/proc/", "/proc/pelk.cfg cannot be saved: "},
      {dir_ + "pelk.cfg/", "the folder " + dir_ + "pelk.cfg/ cannot be opened: Not a directory"},
      {dir_ + "missing/", "the folder " + dir_ + "missing/ is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directory);
    Config config;
    std::string error;
    EXPECT_FALSE(writeConfigFile(c.directory, config, true, "/opt/pelk/key", error));
    EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
  }
  EXPECT_EQ(contents(), sampleFile());
  EXPECT_EQ(listing(), std::vector<std::string>{"pelk.cfg"});
}

}  // namespace
