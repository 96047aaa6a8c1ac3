// scrc: the stage-script compiler.
//
//   scrc [--stage N] compile <script text> <entry.scr>   checks and sorts the text, writes the
//                                                        entry and prints the enemies per 500
//                                                        lines of progress
//   scrc [--stage N] decompile <entry.scr>               prints an entry as script text
//
// N is the stage whose type names and rules apply: 2 (unless given), 5, 6, or 1 (the title's
// attract stage). A rule broken on a
// line fails the build, naming the line.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/files/output_file.h"
#include "tools/script/script_text.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: scrc [--stage 1|2|5|6] compile <script text> <entry.scr>\n"
               "       scrc [--stage 1|2|5|6] decompile <entry.scr>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const ScriptStage* stage = scriptStage(2);
  if (args.size() >= 2 && args[0] == "--stage") {
    stage = args[1] == "1" || args[1] == "2" || args[1] == "5" || args[1] == "6" ? scriptStage(std::stoi(args[1]))
                                                                                 : nullptr;
    if (!stage) {
      std::fprintf(stderr, "scrc: there are scripts for stages 1, 2, 5 and 6, not for stage %s\n", args[1].c_str());
      return 2;
    }
    args.erase(args.begin(), args.begin() + 2);
  }
  const std::string mode = args.empty() ? "" : args[0];
  std::string why;
  if (mode == "compile" && args.size() == 3) {
    std::vector<uint8_t> text;
    if (!readWholeFile(args[1], text, why)) {
      std::fprintf(stderr, "scrc: %s\n", why.c_str());
      return 1;
    }
    std::vector<SpawnRecord> records;
    if (!compileScriptText(std::string(text.begin(), text.end()), *stage, records, why)) {
      std::fprintf(stderr, "%s: %s\n", args[1].c_str(), why.c_str());
      return 1;
    }
    if (!writeFileAtomically(args[2], encodeStageScript(records), why)) {
      std::fprintf(stderr, "scrc: %s\n", why.c_str());
      return 1;
    }
    std::printf("%s: %zu records\n%s", args[1].c_str(), records.size(), scriptReport(records, *stage).c_str());
    return 0;
  }
  if (mode == "decompile" && args.size() == 2) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(args[1], bytes, why)) {
      std::fprintf(stderr, "scrc: %s\n", why.c_str());
      return 1;
    }
    std::string warning;
    const std::vector<SpawnRecord> records = decodeStageScript(bytes, warning);
    if (!warning.empty()) std::fprintf(stderr, "scrc: %s: %s\n", args[1].c_str(), warning.c_str());
    std::fputs(decompileScript(records, *stage).c_str(), stdout);
    return 0;
  }
  return usage();
}
