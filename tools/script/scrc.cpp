// scrc: the stage-script compiler.
//
//   scrc compile <script text> <entry.scr>   checks and sorts the text, writes the entry and
//                                            prints the enemies per 500 lines of progress
//   scrc decompile <entry.scr>               prints an entry as script text
//
// A rule broken on a line fails the build, naming the line.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/files/output_file.h"
#include "tools/script/script_text.h"

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  std::string why;
  if (mode == "compile" && argc == 4) {
    std::vector<uint8_t> text;
    if (!readWholeFile(argv[2], text, why)) {
      std::fprintf(stderr, "scrc: %s\n", why.c_str());
      return 1;
    }
    std::vector<SpawnRecord> records;
    if (!compileScriptText(std::string(text.begin(), text.end()), records, why)) {
      std::fprintf(stderr, "%s: %s\n", argv[2], why.c_str());
      return 1;
    }
    if (!writeFileAtomically(argv[3], encodeStageScript(records), why)) {
      std::fprintf(stderr, "scrc: %s\n", why.c_str());
      return 1;
    }
    std::printf("%s: %zu records\n%s", argv[2], records.size(), scriptReport(records).c_str());
    return 0;
  }
  if (mode == "decompile" && argc == 3) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(argv[2], bytes, why)) {
      std::fprintf(stderr, "scrc: %s\n", why.c_str());
      return 1;
    }
    std::string warning;
    const std::vector<SpawnRecord> records = decodeStageScript(bytes, warning);
    if (!warning.empty()) std::fprintf(stderr, "scrc: %s: %s\n", argv[2], warning.c_str());
    std::fputs(decompileScript(records).c_str(), stdout);
    return 0;
  }
  std::fprintf(stderr, "usage: scrc compile <script text> <entry.scr>\n       scrc decompile <entry.scr>\n");
  return 2;
}
