// mkres: builds tavrel.res from the manifest in data/.
//
//   mkres <manifest> <data folder> <build data folder> <archive> [<depfile>]
//
// Sources are read from the data folder, or from the build's data folder when they start with
// "build:". The depfile names the manifest and every source, so the build remakes the archive
// when any of them changes.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/archive/archive_builder.h"
#include "tools/files/output_file.h"

namespace {

constexpr const char kBuildPrefix[] = "build:";

std::string sourcePath(const std::string& source, const std::string& dataFolder, const std::string& buildFolder) {
  if (source.rfind(kBuildPrefix, 0) == 0) return buildFolder + "/" + source.substr(sizeof kBuildPrefix - 1);
  return dataFolder + "/" + source;
}

int failed(const std::string& why) {
  std::fprintf(stderr, "mkres: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: mkres <manifest> <data folder> <build data folder> <archive> [<depfile>]\n");
    return 2;
  }
  const std::string manifest = argv[1], dataFolder = argv[2], buildFolder = argv[3], output = argv[4];
  std::string why;
  std::vector<uint8_t> text;
  if (!readWholeFile(manifest, text, why)) return failed(why);
  std::vector<ManifestLine> lines;
  if (!parseManifest(std::string(text.begin(), text.end()), manifest, lines, why)) return failed(why);

  std::vector<ArchiveInput> inputs;
  std::vector<std::string> depends = {manifest};
  for (const ManifestLine& line : lines) {
    const std::string path = sourcePath(line.source, dataFolder, buildFolder);
    ArchiveInput input{line.name, {}, line.where};
    if (!readWholeFile(path, input.bytes, why)) return failed(line.where + ": the source " + why);
    inputs.push_back(std::move(input));
    depends.push_back(path);
  }
  std::vector<uint8_t> archive;
  if (!buildArchive(inputs, archive, why)) return failed(why);
  if (!writeFileAtomically(output, archive, why)) return failed(why);
  if (argc == 6 && !writeDepfile(argv[5], output, depends, why)) return failed(why);
  return 0;
}
