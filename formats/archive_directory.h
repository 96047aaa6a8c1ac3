// Reading an archive's directory from its bytes, for the game's reader and the lister alike:
// both refuse the same files with the same words and find an entry by the same rule.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "formats/archive_format.h"

// The directory of an archive of `fileSize` bytes from `head`, the file's first bytes as read
// (normally kArchiveDirectorySize of them, fewer when the read fell short). False when the file
// is shorter than its directory, the directory was not read whole, or a record's data lies
// outside the file; `why` then says which, naming `fileName` and the record. Records before a
// bad one are already in `directory`.
bool readArchiveDirectory(std::span<const uint8_t> head, int64_t fileSize, std::string_view fileName,
                          std::span<ArchiveEntry, kArchiveEntries> directory, std::string& why);

// The index of the first entry whose name equals `name` exactly (case counts); -1 when there is
// none. An empty name is an unused record, never an entry.
int32_t findArchiveEntry(std::span<const ArchiveEntry, kArchiveEntries> directory, std::string_view name);

// A record's name for messages and listings, other bytes than printable ASCII as \xNN.
std::string printableArchiveName(const ArchiveEntry& entry);
