// The one way our programs write a file, and the way they read one: saves that neither a second
// program nor a kill can tear, and readers that take only regular files and never wait.
#include "pc/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "pc/file_messages.h"
#include "tests/test_root.h"

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testRoot() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::vector<uint8_t> bytes(size_t n, uint8_t value) { return std::vector<uint8_t>(n, value); }
  static std::vector<uint8_t> contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void write(const fs::path& path, const std::vector<uint8_t>& data) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  }
  // The names in the folder besides `keep`: temporaries a save left behind.
  std::vector<std::string> othersThan(std::initializer_list<std::string> keep) const {
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename();
      if (std::find(keep.begin(), keep.end(), name) == keep.end()) others.push_back(name);
    }
    return others;
  }

  fs::path dir_;
};

TEST_F(FilesTest, TwoSavesAtOnceLeaveOneWholeFileAndBothSayTheySaved) {
  const std::string path = dir_ / "pelk.cfg";
  const auto big = bytes(65536, 'a'), small = bytes(100, 'b');
  for (int round = 0; round < 200; ++round) {
    int first = -1, second = -1;
    std::thread a([&] { first = pc::saveFileAtomically(path, big); });
    std::thread b([&] { second = pc::saveFileAtomically(path, small); });
    a.join();
    b.join();
    ASSERT_EQ(first, 0) << round;
    ASSERT_EQ(second, 0) << round;
    const auto saved = contents(path);
    ASSERT_TRUE(saved == big || saved == small) << round << ": " << saved.size() << " bytes";
  }
  EXPECT_EQ(othersThan({"pelk.cfg"}), std::vector<std::string>{});
  // Made as a plain create would have made it, not private like the temporary.
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

// A program killed at any moment of a save leaves the old file or the new one, whole.
TEST_F(FilesTest, AKillDuringSavesNeverLeavesATornOrEmptyFile) {
  const std::string path = dir_ / "$$i.$$$";
  const auto one = bytes(20000, 1), two = bytes(28, 2);
  ASSERT_EQ(pc::saveFileAtomically(path, one), 0);
  std::mt19937 random(7);
  for (int round = 0; round < 100; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (unsigned n = 0;; ++n) pc::saveFileAtomically(path, n % 2 ? one : two);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const auto saved = contents(path);
    ASSERT_TRUE(saved == one || saved == two) << round << ": " << saved.size() << " bytes";
  }
}

TEST_F(FilesTest, ASaveReplacesOnlyARegularFileOrNothing) {
  const fs::path victim = dir_ / "victim";
  write(victim, bytes(5, 'v'));
  struct Case {
    const char* what;
    void (*make)(const fs::path& at, const fs::path& victim);
    int error;
  };
  const Case cases[] = {
      {"a link", [](const fs::path& at, const fs::path& v) { fs::create_symlink(v, at); }, pc::kNotARegularFile},
      {"a link to a device", [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/null", at); },
       pc::kNotARegularFile},
      {"a FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
       pc::kNotARegularFile},
      {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }, EISDIR},
  };
  for (const Case& c : cases) {
    const fs::path target = dir_ / "target";
    fs::remove_all(target);
    c.make(target, victim);
    const auto type = fs::symlink_status(target).type();
    EXPECT_EQ(pc::saveFileAtomically(target, bytes(3, 's')), c.error) << c.what;
    EXPECT_EQ(fs::symlink_status(target).type(), type) << c.what;
    EXPECT_EQ(contents(victim), bytes(5, 'v')) << c.what;
    EXPECT_EQ(othersThan({"target", "victim"}), std::vector<std::string>{}) << c.what;
  }
  EXPECT_NE(pc::fileErrorText(pc::kNotARegularFile).find("not a regular file"), std::string::npos);
}

// Someone else's link at the name the old saves wrote through is never followed.
TEST_F(FilesTest, ALinkPlantedBesideTheTargetIsNotWrittenThrough) {
  const fs::path victim = dir_ / "victim";
  write(victim, bytes(5, 'v'));
  fs::create_symlink(victim, dir_ / "pelk.cfg.tmp");
  ASSERT_EQ(pc::saveFileAtomically(dir_ / "pelk.cfg", bytes(3, 's')), 0);
  EXPECT_EQ(contents(victim), bytes(5, 'v'));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "pelk.cfg")));
  EXPECT_EQ(contents(dir_ / "pelk.cfg"), bytes(3, 's'));
}

TEST_F(FilesTest, AFullDiskKeepsTheOldFileAndRemovesTheTemporary) {
  const fs::path path = dir_ / "pelk.cfg";
  write(path, bytes(5, 'o'));
  pc::failWritesAfterForTest(2);
  EXPECT_EQ(pc::saveFileAtomically(path, bytes(100, 'n')), ENOSPC);
  pc::failWritesAfterForTest(-1);
  EXPECT_EQ(contents(path), bytes(5, 'o'));
  EXPECT_EQ(othersThan({"pelk.cfg"}), std::vector<std::string>{});
  // A folder that is not there: nothing to remove, and the reason.
  EXPECT_EQ(pc::saveFileAtomically(dir_ / "none" / "pelk.cfg", bytes(1, 'n')), ENOENT);
}

// A FIFO would block the open for ever, /dev/zero never ends, a folder reads as empty: each is
// refused at once by every reader.
TEST_F(FilesTest, ReadersTakeOnlyRegularFilesAndNeverWait) {
  struct Case {
    const char* what;
    void (*make)(const fs::path& at);
    int error;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, pc::kNotARegularFile},
      {"/dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, pc::kNotARegularFile},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, EISDIR},
      {"nothing", [](const fs::path&) {}, ENOENT},
  };
  for (const Case& c : cases) {
    const fs::path at = dir_ / "input";
    fs::remove_all(at);
    c.make(at);
    std::vector<uint8_t> read{1, 2, 3};
    EXPECT_EQ(pc::readFile(at, read, 100), c.error) << c.what;
    EXPECT_TRUE(read.empty()) << c.what;
    std::string text = "old";
    EXPECT_EQ(pc::readWholeFile(at, text, 100), c.error) << c.what;
    EXPECT_EQ(text, "") << c.what;
    EXPECT_EQ(DosFile::openForReading(at), nullptr) << c.what;
  }
}

TEST_F(FilesTest, AWholeFileReadStopsAtItsLimit) {
  const fs::path at = dir_ / "settings";
  write(at, bytes(100, 'x'));
  std::string text;
  EXPECT_EQ(pc::readWholeFile(at, text, 100), 0);
  EXPECT_EQ(text, std::string(100, 'x'));
  EXPECT_EQ(pc::readWholeFile(at, text, 99), pc::kFileTooLarge);
  EXPECT_EQ(text, "");
  std::vector<uint8_t> start;
  EXPECT_EQ(pc::readFile(at, start, 10), 0);  // the start of a longer file is what readFile is for
  EXPECT_EQ(start, bytes(10, 'x'));
}

}  // namespace

// Every message about a file says exactly where: the full path whatever the name it was given,
// and the folder itself when that is what is missing.
TEST_F(FilesTest, FileMessagesNameTheFullPathOrTheMissingFolder) {
  const fs::path before = fs::current_path();
  fs::create_directories(dir_ / "game");
  fs::current_path(dir_ / "game");
  const std::string here = (dir_ / "game").string();
  struct Case {
    std::string path;
    int error;
    std::string expected;
  };
  const Case cases[] = {
      {"tavrel.res", ENOENT, here + "/tavrel.res cannot be opened: No such file or directory"},
      {"./sub/../pelk.cfg", EACCES, here + "/pelk.cfg cannot be opened: Permission denied"},
      {"/abs/../x.res", 0, "/x.res cannot be opened"},
      {"gone/pelk.cfg", ENOENT, "the folder " + here + "/gone/ is missing"},
      {"../game/", EISDIR, here + "/ cannot be opened: Is a directory"},
  };
  for (const Case& c : cases) EXPECT_EQ(pc::fileMessage(c.path, "opened", c.error), c.expected) << c.path;
  EXPECT_EQ(pc::folderMessage("gone", ENOENT), "the folder " + here + "/gone/ is missing");
  EXPECT_EQ(pc::settingsLineMessage("s.txt", 3, "expected 'name = value'"),
            here + "/s.txt line 3: expected 'name = value'");
  fs::current_path(before);
}
