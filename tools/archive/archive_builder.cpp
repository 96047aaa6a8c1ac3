/*
 * Splits manifest text into name and source lines and packs named byte blocks into one archive: a
 * fixed directory of kArchiveEntries records followed by each input's bytes in input order.
 * buildArchive checks every input before it writes anything.
 */
#include "tools/archive/archive_builder.h"

#include <cstring>
#include <map>
#include <sstream>

#include "formats/archive_format.h"

bool parseManifest(const std::string& text, const std::string& fileName, std::vector<ManifestLine>& lines,
                   std::string& why) {
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Everything from '#' on is cut before splitting; blank or comment-only lines are skipped but
    // still counted, so the line numbers stay true.
    std::istringstream fields(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    if (words.empty()) continue;
    const std::string where = fileName + ":" + std::to_string(number);
    if (words.size() != 2) {
      why = where + ": expected an archive name and a source";
      return false;
    }
    lines.push_back({words[0], words[1], where});
  }
  return true;
}

bool buildArchive(const std::vector<ArchiveInput>& inputs, std::vector<uint8_t>& archive, std::string& why) {
  if (inputs.size() > kArchiveEntries) {
    why = inputs[kArchiveEntries].where + ": the archive holds no more than " + std::to_string(kArchiveEntries) +
          " entries";
    return false;
  }
  std::map<std::string, std::string> seen;
  ArchiveEntry entries[kArchiveEntries]{};
  // Data begins right after the directory; the 64-bit sum lets the check below see a total past 4
  // GiB.
  uint64_t offset = kArchiveDirectorySize;
  for (size_t i = 0; i < inputs.size(); ++i) {
    const ArchiveInput& input = inputs[i];
    if (input.name.empty() || input.name.size() > kArchiveNameSize || input.name.find('\0') != std::string::npos) {
      why =
          input.where + ": \"" + input.name + "\" is not a name of 1 to " + std::to_string(kArchiveNameSize) + " bytes";
      return false;
    }
    if (const auto [it, fresh] = seen.emplace(input.name, input.where); !fresh) {
      why = input.where + ": \"" + input.name + "\" is already the name of " + it->second;
      return false;
    }
    if (offset + input.bytes.size() > UINT32_MAX) {
      why = input.where + ": the archive's data would pass 4 GiB";
      return false;
    }
    std::memcpy(entries[i].name, input.name.data(), input.name.size());
    entries[i].offset = static_cast<uint32_t>(offset);
    entries[i].size = static_cast<uint32_t>(input.bytes.size());
    offset += input.bytes.size();
  }
  // Unused records keep the zeroed name and size from value-initialisation and point at the
  // directory's end.
  for (size_t i = inputs.size(); i < kArchiveEntries; ++i) entries[i].offset = kArchiveDirectorySize;

  // The output is only touched once every input has passed, so a failure leaves the archive vector
  // as it was.
  archive.assign(kArchiveDirectorySize, 0);
  for (int i = 0; i < kArchiveEntries; ++i) encodeArchiveRecord(i, entries[i], archive.data() + i * kArchiveRecordSize);
  for (const ArchiveInput& input : inputs) archive.insert(archive.end(), input.bytes.begin(), input.bytes.end());
  return true;
}
