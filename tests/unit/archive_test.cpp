// The archive reader and builder: the directory format, lookups, entry reads and damaged files.
#include "engine/archive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "pc/trace.h"
#include "tests/test_root.h"
#include "tools/archive/archive_builder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Entry data easy to tell apart: byte k of an entry whose data starts with `seed` is seed + k.
Bytes counting(uint8_t seed, size_t size) {
  Bytes b(size);
  // The cast wraps past 255. For example, byte 156 of counting(100, 800) is 0, so any run of bytes
  // inside an entry is itself a counting run.
  for (size_t k = 0; k < size; ++k) b[k] = static_cast<uint8_t>(seed + k);
  return b;
}

// The archive is global state, so each test gets its own emptied folder under the process's test
// root, named after the test. TearDown closes whatever archive a test left open.
class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = testRoot() / (std::string("archive.") + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { closeArchive(); }

  // Each call overwrites the file of that name, so the loops below reuse one path case after case.
  std::string write(const Bytes& bytes, const std::string& name = "tavrel.res") const {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  // On failure, the builder's reason goes into the test's report, and whatever bytes were built
  // are still returned.
  static Bytes build(const std::vector<ArchiveInput>& inputs) {
    Bytes archive;
    std::string why;
    EXPECT_TRUE(buildArchive(inputs, archive, why)) << why;
    return archive;
  }

  // Rewrites record `index` as the builder never would, for damaged and odd directories.
  static void setRecord(Bytes& archive, int index, const std::string& name, uint32_t offset, uint32_t size) {
    // Zeroing the entry pads a shorter name with NULs. The name given must fit in entry.name.
    ArchiveEntry entry{};
    std::memcpy(entry.name, name.data(), name.size());
    entry.offset = offset;
    entry.size = size;
    // The record index is handed to the encoder as well as setting where the record lands.
    encodeArchiveRecord(index, entry, archive.data() + index * kArchiveRecordSize);
  }

  // The usual test archive: a.scr (10 bytes from 0), b.pal (800 bytes from 100), c.map (4 bytes from 200).
  void openSample() {
    ASSERT_TRUE(openArchive(write(build({{"a.scr", counting(0, 10), "1"},
                                         {"b.pal", counting(100, 800), "2"},
                                         {"c.map", counting(200, 4), "3"}}))
                                .c_str()))
        << archiveFailure();
  }

  std::filesystem::path folder_;
};

TEST_F(ArchiveTest, RecordsAreStoredScrambledExactlyAsWrittenByHand) {
  // Record 0: a 13-byte name without a NUL. Record 1: "pelk2.pal", its NUL and three NULs after.
  const uint8_t record0[21] = {0xE0, 0xFB, 0x1D, 0x3E, 0x52, 0x6D, 0x5D, 0xBB, 0xD5, 0xB2, 0x10,
                               0x23, 0x51, 0x06, 0x09, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00};
  const uint8_t record1[21] = {0xDD, 0xF8, 0x25, 0x4A, 0x37, 0x59, 0xC1, 0xD8, 0x09, 0xC3, 0xE9,
                               0x0F, 0x35, 0x0B, 0x09, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00};
  const Bytes archive = build({{"sortie6up.map", counting(1, 5), "1"}, {"pelk2.pal", counting(9, 3), "2"}});
  // 2310 bytes of directory, which is kArchiveEntries (110) records of 21 bytes, followed by the
  // five and three data bytes in input order.
  ASSERT_EQ(archive.size(), 2310u + 5 + 3);
  EXPECT_EQ(0, std::memcmp(archive.data(), record0, 21));
  EXPECT_EQ(0, std::memcmp(archive.data() + 21, record1, 21));

  ASSERT_TRUE(openArchive(write(archive).c_str())) << archiveFailure();
  // A 13-byte name fills the whole field, with no NUL after it.
  EXPECT_EQ(0, std::memcmp(archiveDirectory[0].name, "sortie6up.map", 13));
  EXPECT_EQ(0, std::memcmp(archiveDirectory[1].name, "pelk2.pal\0\0\0\0", 13));
  // 2310 + 5: the second entry's data starts right after the first entry's.
  EXPECT_EQ(archiveDirectory[1].offset, 2315u);
  // Records no input filled read back as an empty name of size 0, placed at the end of the
  // directory.
  for (int i = 2; i < kArchiveEntries; ++i) {
    EXPECT_EQ(archiveNameLength(archiveDirectory[i]), 0u) << i;
    EXPECT_EQ(archiveDirectory[i].offset, 2310u) << i;
    EXPECT_EQ(archiveDirectory[i].size, 0u) << i;
  }
}

TEST_F(ArchiveTest, LookupComparesWholeNamesExactly) {
  Bytes archive = build({{"sortie6up.map", counting(0, 4), "1"},
                         {"stage2.map", counting(0, 4), "2"},
                         {"twin.wav", counting(0, 4), "3"},
                         {"other.wav", counting(0, 4), "4"}});
  // This overwrites other.wav's record with a second name "twin.wav", 2 bytes at the start of the
  // data, which still lies within the file.
  setRecord(archive, 3, "twin.wav", 2310, 2);  // a second "twin.wav", which only a damaged file has
  ASSERT_TRUE(openArchive(write(archive).c_str())) << archiveFailure();
  const struct {
    const char* name;
    int32_t index;
  } cases[] = {{"stage2.map", 1},
               {"STAGE2.MAP", -1},
               {"Stage2.map", -1},
               {"stage2", -1},
               {"stage2.map2", -1},
               {"missing.pal", -1},
               {"twin.wav", 2},
               {"sortie6up.map", 0},
               {"sortie6up.ma", -1},
               {"sortie6up.map1", -1},
               {"", -1}};
  // Lookups are case-sensitive and take no prefixes or extensions. Of two equal names, the lower
  // index is found, 2 rather than 3.
  for (const auto& c : cases) EXPECT_EQ(openArchiveEntry(c.name), c.index) << c.name;
}

TEST_F(ArchiveTest, EntriesReadLikeSmallFiles) {
  openSample();
  const int32_t a = openArchiveEntry("a.scr");
  const int32_t b = openArchiveEntry("b.pal");
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_EQ(archiveEntrySize(b), 800u);

  // The byte-wise palette read: right after opening, the first byte of the entry.
  ASSERT_EQ(openArchiveEntry("b.pal"), b);
  EXPECT_EQ(getArchiveByte(b), 100);
  EXPECT_EQ(getArchiveByte(b), 101);

  uint8_t last[768];
  // Whence 2 counts from the entry's end: 800 − 768 = 32, so the bytes read start at 100 + 32 =
  // 132.
  seekArchiveEntry(b, -768, 2);
  ASSERT_EQ(readArchiveEntry(last, 768, 1, b), 1u);
  EXPECT_EQ(0, std::memcmp(last, counting(100 + 32, 768).data(), 768));

  // All ten bytes of a.scr are still unread.
  EXPECT_EQ(archiveEntryAtEnd(a), 0);
  uint8_t part[4];
  // Two items of 2 bytes read bytes 0 to 3.
  ASSERT_EQ(readArchiveEntry(part, 2, 2, a), 2u);
  EXPECT_EQ(0, std::memcmp(part, counting(0, 4).data(), 4));
  seekArchiveEntry(b, 0, 0);
  ASSERT_EQ(readArchiveEntry(part, 4, 1, b), 1u);  // another entry in between
  // Each entry keeps its own read position, which neither reading another entry nor looking it up
  // again resets.
  ASSERT_EQ(openArchiveEntry("a.scr"), a);         // opening again does not rewind
  ASSERT_EQ(readArchiveEntry(part, 1, 4, a), 4u);
  EXPECT_EQ(0, std::memcmp(part, counting(4, 4).data(), 4)) << "the first entry continues where it stopped";
  // Whence 1 is relative: from position 8, −1 gives 7, so the next three bytes are 7, 8 and 9, the
  // last of the entry.
  seekArchiveEntry(a, -1, 1);
  seekArchiveEntry(a, 7, 3);  // no such whence: nothing moves
  ASSERT_EQ(readArchiveEntry(part, 3, 1, a), 1u);
  EXPECT_EQ(0, std::memcmp(part, counting(7, 3).data(), 3));
  EXPECT_EQ(archiveEntryAtEnd(a), 1);
}

TEST_F(ArchiveTest, ReadsStopAtTheEndOfTheirEntry) {
  openSample();
  const int32_t a = openArchiveEntry("a.scr");
  uint8_t buffer[16];
  std::memset(buffer, 0xEE, sizeof buffer);
  // 10 bytes left, 3 items of 4 asked: two whole items, the bytes of the next entry never read.
  EXPECT_EQ(readArchiveEntry(buffer, 4, 3, a), 2u);
  EXPECT_EQ(0, std::memcmp(buffer, counting(0, 10).data(), 10));
  // The rest of the 12 bytes asked for, past the entry's end, come back as zeros.
  EXPECT_EQ(buffer[10], 0);
  EXPECT_EQ(buffer[11], 0);
  EXPECT_EQ(buffer[12], 0xEE) << "nothing past the caller's 12 bytes";
  EXPECT_EQ(archiveEntryAtEnd(a), 1);
  // A read at the end gives 0 items and zeroes the byte asked for.
  EXPECT_EQ(readArchiveEntry(buffer, 1, 1, a), 0u);
  EXPECT_EQ(buffer[0], 0);

  // The file now stands at the next entry's first byte: a byte-wise read of a.scr gives nothing.
  EXPECT_EQ(getArchiveByte(a), -1);
  const int32_t b = openArchiveEntry("b.pal");
  // Looking up another entry does not help a.scr's byte-wise read either.
  EXPECT_EQ(getArchiveByte(a), -1);
  EXPECT_EQ(getArchiveByte(b), 100) << "the failed reads moved nothing";

  // Read positions outside the entry, on either side, read nothing.
  for (const int32_t offset : {-1, 10, 1000000}) {
    seekArchiveEntry(a, offset, 0);
    EXPECT_EQ(readArchiveEntry(buffer, 1, 1, a), 0u) << offset;
  }
  seekArchiveEntry(a, 9, 0);
  // From position 9, only one byte of the five asked remains, so one item of size 1 is read.
  EXPECT_EQ(readArchiveEntry(buffer, 1, 5, a), 1u);
  EXPECT_EQ(buffer[0], 9);
}

TEST_F(ArchiveTest, IndexesThatNameNoEntryReadNothing) {
  openSample();
  // Both negative indexes, the first index past the directory, and a large one.
  for (const int32_t index : {-1, -2, kArchiveEntries, 1 << 30}) {
    uint8_t buffer[8];
    std::memset(buffer, 0xEE, sizeof buffer);
    EXPECT_EQ(readArchiveEntry(buffer, 2, 4, index), 0u) << index;
    // Byte 7 is the last of the 2 × 4 asked, and even that is zeroed.
    EXPECT_EQ(buffer[7], 0) << index;
    EXPECT_EQ(archiveEntrySize(index), 0u) << index;
    EXPECT_EQ(getArchiveByte(index), -1) << index;
    EXPECT_EQ(archiveEntryAtEnd(index), 1) << "nothing to wait for: " << index;
    // Seeking with such an index is also accepted; what it does is not checked.
    seekArchiveEntry(index, 5, 0);
  }
  closeArchive();
  uint8_t byte = 0xEE;
  EXPECT_EQ(readArchiveEntry(&byte, 1, 1, 0), 0u) << "a closed archive reads nothing";
  EXPECT_EQ(openArchiveEntry("a.scr"), -1);
}

TEST_F(ArchiveTest, DamagedFilesAreRefusedNamingTheFault) {
  const Bytes good = build({{"a.scr", counting(0, 10), "1"}, {"b.pal", counting(0, 20), "2"}});
  const struct {
    const char* what;
    Bytes file;
    const char* message;
  } cases[] = {
      {"shorter than the directory", Bytes(good.begin(), good.begin() + 2309), "2309 bytes long"},
      {"empty", Bytes(), "0 bytes long"},
      {"data cut short", Bytes(good.begin(), good.end() - 1), "record 1 (\"b.pal\")"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(openArchive(write(c.file).c_str())) << c.what;
    EXPECT_NE(archiveFailure().find(c.message), std::string::npos) << c.what << ": " << archiveFailure();
    EXPECT_EQ(openArchiveEntry("a.scr"), -1) << "a refused archive stays closed";
  }
  const struct {
    uint32_t offset, size;
  } records[] = {{2309, 1}, {0, 0}, {2310 + 30, 1}, {2310, 31}, {0xFFFFFFFFu, 0xFFFFFFFFu}, {2320, 0xFFFFFFF0u}};
  for (const auto& r : records) {
    Bytes damaged = good;
    setRecord(damaged, 57, "x.wav", r.offset, r.size);
    EXPECT_FALSE(openArchive(write(damaged).c_str())) << r.offset << " " << r.size;
    EXPECT_NE(archiveFailure().find("record 57 (\"x.wav\")"), std::string::npos) << archiveFailure();
  }
  Bytes lastByte = good;
  // 2339 + 1 = 2340 ends exactly at the end of the file, so it is accepted.
  setRecord(lastByte, 57, "x.wav", 2339, 1);  // the file's very last byte
  EXPECT_TRUE(openArchive(write(lastByte).c_str())) << archiveFailure();

  EXPECT_FALSE(openArchive((folder_ / "missing.res").c_str()));
  EXPECT_NE(archiveFailure().find("missing.res cannot be opened"), std::string::npos) << archiveFailure();
  // Naming a folder instead of a file is refused as well.
  EXPECT_FALSE(openArchive(folder_.c_str())) << "a folder is not an archive";
}

// The lister hands over whatever its read gave: a directory that arrived short is refused, not
// read past its end, though the file is long enough.
TEST(ArchiveDirectory, ADirectoryReadShortIsRefused) {
  // Only kArchiveDirectorySize − 1 bytes arrived, though the file size given, 100000, would hold
  // the whole directory.
  const std::vector<uint8_t> head(kArchiveDirectorySize - 1, 0);
  ArchiveEntry directory[kArchiveEntries];
  std::string why;
  EXPECT_FALSE(readArchiveDirectory(head, 100000, "x.res", directory, why));
  EXPECT_EQ(why, "x.res: the directory cannot be read");
}

TEST_F(ArchiveTest, OpeningGoesThroughTheTracedFileLayer) {
  const std::string trace = (folder_ / "trace.txt").string();
  pc::openTrace(trace);
  // An archive with no inputs is a directory of empty records alone, and it opens.
  const std::string archive = write(build({}));
  EXPECT_TRUE(openArchive(archive.c_str()));
  EXPECT_FALSE(openArchive((folder_ / "missing.res").c_str()));
  pc::closeTrace();
  std::ifstream in(trace);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The trace holds a line " open PATH" for each open and adds " failed" when it fails. The file
  // is read only after closeTrace.
  EXPECT_NE(text.find(" open " + archive + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" open " + (folder_ / "missing.res").string() + " failed\n"), std::string::npos) << text;
}

TEST(ArchiveBuilder, RefusesWhatTheReaderCouldNotFind) {
  auto inputs = [](std::vector<std::string> names) {
    std::vector<ArchiveInput> list;
    // Each input holds two bytes and has the source "m:N", counting from 1, so a message can point
    // at the input that failed.
    for (size_t i = 0; i < names.size(); ++i) list.push_back({names[i], {1, 2}, "m:" + std::to_string(i + 1)});
    return list;
  };
  std::vector<std::string> many;
  // kArchiveEntries + 1 names, one more than the directory holds.
  for (int i = 0; i <= kArchiveEntries; ++i) many.push_back("e" + std::to_string(i) + ".dat");
  const struct {
    const char* what;
    std::vector<ArchiveInput> inputs;
    const char* message;
  } cases[] = {
      {"empty name", inputs({"a.pal", ""}), "m:2: \"\""},
      {"14 bytes", inputs({"sortie6upx.map"}), "m:1: \"sortie6upx.map\""},
      {"twice", inputs({"a.pal", "b.pal", "a.pal"}), "m:3: \"a.pal\" is already the name of m:1"},
      {"111 entries", inputs(many), "m:111: "},
  };
  for (const auto& c : cases) {
    Bytes archive;
    std::string why;
    EXPECT_FALSE(buildArchive(c.inputs, archive, why)) << c.what;
    EXPECT_NE(why.find(c.message), std::string::npos) << c.what << ": " << why;
  }
  // With exactly kArchiveEntries inputs the build succeeds: the directory plus two bytes per
  // entry.
  many.pop_back();
  Bytes archive;
  std::string why;
  EXPECT_TRUE(buildArchive(inputs(many), archive, why)) << why;
  EXPECT_EQ(archive.size(), 2310u + 2 * kArchiveEntries);
}

TEST(ArchiveBuilder, ManifestLinesAreANameAndASource) {
  std::vector<ManifestLine> lines;
  std::string why;
  ASSERT_TRUE(parseManifest("# header\n\nstage2.map  build:stage2.map  # generated\n pelk2.pal\tpalettes/pelk2.pal\n",
                            "tavrel.manifest", lines, why))
      << why;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].name, "stage2.map");
  EXPECT_EQ(lines[0].source, "build:stage2.map");
  EXPECT_EQ(lines[0].where, "tavrel.manifest:3");
  EXPECT_EQ(lines[1].source, "palettes/pelk2.pal");
  // A line with one field or with three is refused, and the message gives the manifest's name and
  // the line.
  for (const char* bad : {"stage2.map\n", "a.pal b.pal c.pal\n"}) {
    lines.clear();
    EXPECT_FALSE(parseManifest(std::string("# ok\n") + bad, "m", lines, why)) << bad;
    EXPECT_NE(why.find("m:2:"), std::string::npos) << why;
  }
}

}  // namespace
