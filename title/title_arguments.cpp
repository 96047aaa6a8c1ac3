#include <cstring>

#include "engine/title_token.h"
#include "title/title.h"

bool checkTitleArguments(int argc, const char* const* argv, std::string& directory, std::string& why) {
  // Only the launcher knows the word: a title started by hand or by anything else says so and
  // leaves every file as it was.
  if (argc < 2 || argv[1] == nullptr || std::strcmp(argv[1], kTitleToken) != 0) {
    why = "opener is started by pelk: run pelk to play.";
    return false;
  }
  if (argc < 3 || argv[2] == nullptr) {
    why = "opener: the directory of pelk.cfg is missing (usage: opener <token> <directory/>).";
    return false;
  }
  directory = argv[2];
  return true;
}
