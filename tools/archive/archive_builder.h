// The archive builder: the manifest's entries, in manifest order, into tavrel.res.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One manifest line: the entry's name in the archive and where its bytes come from.
struct ManifestLine {
  std::string name;
  std::string source;  // relative to data/, or "build:" and a path relative to the build's data folder
  std::string where;   // "file:line", for messages
};

// Per line an archive name and a source, separated by blanks; '#' starts a comment. False, with
// the line named in `why`, for a line that is not exactly a name and a source.
bool parseManifest(const std::string& text, const std::string& fileName, std::vector<ManifestLine>& lines,
                   std::string& why);

struct ArchiveInput {
  std::string name;
  std::vector<uint8_t> bytes;
  std::string where;
};

// The archive's bytes: the directory of 110 scrambled records, then the data in input order
// from offset 2310. Unused records have an empty name, offset 2310 and size 0. False, naming
// the input, for an empty name, a name longer than the 13-byte field, a name given twice (the
// reader would only ever find the first), more than 110 inputs, or data beyond 4 GiB.
bool buildArchive(const std::vector<ArchiveInput>& inputs, std::vector<uint8_t>& archive, std::string& why);
