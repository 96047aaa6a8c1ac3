#include "pc/files.h"

#include <sys/stat.h>

#include <utility>

#include "pc/trace.h"

std::unique_ptr<DosFile> DosFile::openForReading(const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  struct stat info {};
  // A directory opens under Linux but reads nothing; DOS would not have opened it at all.
  if (file && (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode))) {
    std::fclose(file);
    file = nullptr;
  }
  if (pc::tracing()) pc::traceLine("open " + name + (file ? "" : " failed"));
  if (!file) return nullptr;
  return std::unique_ptr<DosFile>(new DosFile(file, name, static_cast<int64_t>(info.st_size)));
}

DosFile::DosFile(std::FILE* file, std::string name, int64_t size) : file_(file), name_(std::move(name)), size_(size) {}

DosFile::~DosFile() { std::fclose(file_); }

bool DosFile::seek(int64_t position) {
  if (position < 0) return false;
  position_ = position;
  return true;
}

size_t DosFile::read(void* buffer, size_t bytes) {
  if (bytes == 0) return 0;
  if (fseeko(file_, static_cast<off_t>(position_), SEEK_SET) != 0) return 0;
  const size_t got = std::fread(buffer, 1, bytes, file_);
  position_ += static_cast<int64_t>(got);
  return got;
}
