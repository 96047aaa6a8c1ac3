// The DOS file services as the programs use them, and the one way our programs write a file.
// Names are the programs' own DOS names, looked up from the current directory as DOS did. Every
// open, read and write goes into the trace, so a test sees which files a program touched.
#pragma once
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

class DosFile {
 public:
  // An existing regular file, for binary reading (mode "rb"); nullptr, with errno saying why,
  // when it cannot be opened or is anything else (a folder, a FIFO, a device).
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

namespace pc {

// What every reader of ours returns for a path that names something other than a regular file
// (a FIFO, a device, a socket): such a thing could block the open for ever or never end. A folder
// gives EISDIR.
constexpr int kNotARegularFile = ENODEV;
// A file longer than the reader's limit (readWholeFile).
constexpr int kFileTooLarge = EFBIG;

// The reason for an errno of these functions, for a message: strerror's, but for the two above.
std::string fileErrorText(int error);

// Opens a regular file for reading, never blocking (a FIFO in its place cannot hang the open).
// Returns the descriptor, or -1 with errno set: kNotARegularFile or EISDIR for anything else.
int openInputFile(const std::string& path);

// Reads at most `limit` bytes from the start of a regular file. Returns 0, or the errno of the
// open or read that failed (ENOENT for a missing file).
int readFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit);
// The whole of a regular file of at most `limit` bytes; a longer one gives kFileTooLarge.
int readWholeFile(const std::string& path, std::string& text, size_t limit);

// Writes `bytes` to a new temporary file beside `path` (its name, ".tmp" and a number unique to
// the save, made exclusively, never through a link), checks every write, syncs it to the disk,
// renames it over `path` and syncs the folder. `path` must be a regular file or nothing: a link,
// a folder, a FIFO or a device there is refused (kNotARegularFile, EISDIR) and left alone.
// Returns 0, or the errno of the step that failed; then the temporary file is gone and the old
// file at `path` is as it was. Two saves at once leave one of the two whole.
int saveFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// What `path` is now: 0 for a regular file or nothing, else the reason a save may not replace it
// (a link is refused too, whatever it points at: the rename would replace the link).
int saveTargetError(const std::string& path);

// The two ends of saveFileAtomically, for a file written piece by piece (the audio capture).
// makeSaveTemporary refuses what saveFileAtomically refuses at `path` and makes the temporary
// file beside it: its descriptor, or -1 with errno. Once every write, the sync and the close of
// it have succeeded, replaceWithTemporary renames it over `path` (checked again) and syncs the
// folder: 0, or the errno, and then the temporary file is gone. A writer that fails before
// unlinks the temporary file itself.
int makeSaveTemporary(const std::string& path, std::string& temporary);
int replaceWithTemporary(const std::string& temporary, const std::string& path);

// The temporaries that saves into `folder` left when they were killed before the rename: regular
// files named "<file>.tmp<pid>-<n>" whose writer, process <pid>, no longer runs. A live writer's
// are left alone. Removes them and returns their paths.
std::vector<std::string> removeStaleTemporaries(const std::string& folder);

// Deletes the file, as DOS does after clearing a read-only attribute: our files carry none, so
// this is an unlink. Returns 0, or the errno (ENOENT for a missing file).
int deleteFile(const std::string& path);

// For tests: the saves that follow fail with ENOSPC after `bytes` bytes have gone to the disk,
// as a full disk would fail them part way. A negative count turns the fault off.
void failWritesAfterForTest(int64_t bytes);

}  // namespace pc
