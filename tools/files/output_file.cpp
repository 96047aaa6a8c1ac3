/*
 * Small file helpers: atomic writes go through pc::saveFileAtomically and turn its error number
 * into a message, and depfiles are written the same way.
 */
#include "tools/files/output_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "pc/files.h"

namespace {

// Make's quoting of a name in a dependency line.
std::string escaped(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#' || c == '\\') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& why) {
  const int error = pc::saveFileAtomically(path, bytes);
  if (error != 0) why = path + ": cannot be written (" + std::strerror(error) + ")";
  return error == 0;
}

bool writeTextAtomically(const std::string& path, const std::string& text, std::string& why) {
  return writeFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end()), why);
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = path + " cannot be read";
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Only a stream error counts as failure, not reaching the end of the file.
  if (in.bad()) {
    why = path + " cannot be read";
    return false;
  }
  return true;
}

bool writeDepfile(const std::string& path, const std::string& target, const std::vector<std::string>& inputs,
                  std::string& why) {
  // One line: the target, a colon, then each input after a space.
  std::string text = escaped(target) + ":";
  for (const std::string& input : inputs) text += " " + escaped(input);
  return writeTextAtomically(path, text + "\n", why);
}
