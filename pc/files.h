// Whole-file reads and the one way our programs write a file: so that a crash or a full disk
// never leaves a torn file and never destroys the previous one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pc {

// Reads at most `limit` bytes from the start of the file. Returns 0, or the errno of the open
// or read that failed (ENOENT for a missing file).
int readFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit);

// Writes `bytes` to a temporary file beside `path` (its name plus ".tmp"), checks every write,
// syncs it to the disk and renames it over `path`. Returns 0, or the errno of the step that
// failed; then the temporary file is gone and the old file at `path` is as it was.
int saveFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// For tests: the saves that follow fail with ENOSPC after `bytes` bytes have gone to the disk,
// as a full disk would fail them part way. A negative count turns the fault off.
void failWritesAfterForTest(int64_t bytes);

}  // namespace pc
