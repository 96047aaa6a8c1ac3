// The DOS file services as the programs use them. Names are the programs' own DOS names, looked
// up from the current directory as DOS did. Every open goes into the trace, so a test sees which
// files a program touched; writing, renaming and deleting join here when a program needs them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class DosFile {
 public:
  // An existing file, for binary reading (mode "rb"); nullptr when it cannot be opened.
  static std::unique_ptr<DosFile> openForReading(const std::string& name);

  ~DosFile();
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  const std::string& name() const { return name_; }
  // The length when the file was opened.
  int64_t size() const { return size_; }
  int64_t position() const { return position_; }
  // Sets the position from the start of the file; a negative position is refused. The file
  // itself is positioned by the next read, as the C library does.
  bool seek(int64_t position);
  // Reads up to `bytes` bytes at the position and moves past what arrived: fewer than asked at
  // the end of the file or when the read fails. Never retries.
  size_t read(void* buffer, size_t bytes);

 private:
  DosFile(std::FILE* file, std::string name, int64_t size);

  std::FILE* file_;
  std::string name_;
  int64_t size_;
  int64_t position_ = 0;
};
