// Fuzzes the archive reader: a directory and data from the input (well-formed records with odd
// offsets and sizes, or raw bytes), then lookups, reads, byte reads and seeks. Every read is
// checked against the file itself: it must deliver the entry's own bytes and stop at its end.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/archive.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

// The input's archive goes through the real file layer, so it needs a file of its own.
// Made with mkstemps: a file named after the process id could be a recycled id's, left by
// another user.
struct ArchiveFile {
  ArchiveFile() {
    path = (std::filesystem::temp_directory_path() / "pelk-fuzz-XXXXXX.res").string();
    const int made = ::mkstemps(path.data(), 4);
    check(made >= 0);
    ::close(made);
  }
  ~ArchiveFile() { std::remove(path.c_str()); }
  std::string path;
};

const std::string& archivePath() {
  static const ArchiveFile file;
  return file.path;
}

const char* const kNames[] = {"a", "b.pal", "sortie6up.map", "SORTIE6UP.MAP", "stage2.map", ""};

std::vector<uint8_t> archiveFrom(FuzzedDataProvider& in) {
  if (in.ConsumeBool()) return in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 4096));
  const auto dataSize = in.ConsumeIntegralInRange<uint32_t>(0, 1024);
  std::vector<uint8_t> file(kArchiveDirectorySize + dataSize);
  for (uint32_t i = 0; i < dataSize; ++i) file[kArchiveDirectorySize + i] = static_cast<uint8_t>(i * 7 + 1);
  const int used = in.ConsumeIntegralInRange<int>(0, kArchiveEntries);
  for (int i = 0; i < kArchiveEntries; ++i) {
    ArchiveEntry entry{};
    entry.offset = kArchiveDirectorySize;
    if (i < used) {
      const std::string name = in.ConsumeBool() ? in.PickValueInArray(kNames) : in.ConsumeBytesAsString(14);
      std::memcpy(entry.name, name.data(), std::min<size_t>(name.size(), kArchiveNameSize));
      // Mostly inside the data, sometimes one byte past it, now and then anywhere at all.
      entry.offset = in.ConsumeBool() ? in.ConsumeIntegral<uint32_t>()
                                      : kArchiveDirectorySize + in.ConsumeIntegralInRange<uint32_t>(0, dataSize);
      entry.size = in.ConsumeIntegralInRange<uint32_t>(0, dataSize + 1);
    }
    encodeArchiveRecord(i, entry, file.data() + i * kArchiveRecordSize);
  }
  return file;
}

int32_t anIndex(FuzzedDataProvider& in) { return in.ConsumeIntegralInRange<int32_t>(-2, kArchiveEntries + 1); }

bool valid(int32_t index) { return index >= 0 && index < kArchiveEntries; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::vector<uint8_t> file = archiveFrom(in);
  if (std::FILE* f = std::fopen(archivePath().c_str(), "wb")) {
    if (!file.empty()) std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
  }
  if (!openArchive(archivePath().c_str())) return 0;
  check(file.size() >= kArchiveDirectorySize);

  auto entryEnd = [](int32_t i) { return int64_t{archiveDirectory[i].offset} + archiveDirectory[i].size; };
  while (in.remaining_bytes() > 0) {
    switch (in.ConsumeIntegralInRange<int>(0, 5)) {
      case 0: {
        const std::string name = in.ConsumeBool() ? in.PickValueInArray(kNames) : in.ConsumeRandomLengthString(16);
        const int32_t index = openArchiveEntry(name.c_str());
        check(index >= -1 && index < kArchiveEntries);
        if (index >= 0) check(archiveFile->position() == archiveDirectory[index].offset);
        break;
      }
      case 1: {
        const auto itemSize = in.ConsumeIntegralInRange<size_t>(0, 64);
        const auto count = in.ConsumeIntegralInRange<size_t>(0, 64);
        const int32_t index = anIndex(in);
        const int64_t before = valid(index) ? archivePositions[index] : 0;
        std::vector<uint8_t> buffer(itemSize * count, 0xEE);
        const size_t items = readArchiveEntry(buffer.data(), itemSize, count, index);
        const int64_t got = valid(index) ? archivePositions[index] - before : 0;
        check(got >= 0 && static_cast<size_t>(got) <= buffer.size());
        check(items == (itemSize ? static_cast<size_t>(got) / itemSize : 0));
        if (got > 0) {
          check(before >= archiveDirectory[index].offset && before + got <= entryEnd(index));
          check(std::memcmp(buffer.data(), file.data() + before, static_cast<size_t>(got)) == 0);
        }
        for (size_t k = static_cast<size_t>(got); k < buffer.size(); ++k) check(buffer[k] == 0);
        break;
      }
      case 2: {
        const int32_t index = anIndex(in);
        const int64_t at = archiveFile->position();
        const int32_t byte = getArchiveByte(index);
        if (byte >= 0) check(valid(index) && at < entryEnd(index) && byte == file[static_cast<size_t>(at)]);
        break;
      }
      case 3:
        seekArchiveEntry(anIndex(in), in.ConsumeIntegral<int32_t>(), in.ConsumeIntegralInRange<int32_t>(-1, 3));
        break;
      case 4: {
        const int32_t index = anIndex(in);
        check(archiveEntrySize(index) == (valid(index) ? archiveDirectory[index].size : 0u));
        const int32_t atEnd = archiveEntryAtEnd(index);
        check(atEnd == 0 || atEnd == 1);
        break;
      }
      default:
        check(openArchive(archivePath().c_str()));
        break;
    }
  }
  closeArchive();
  return 0;
}
