#include "tools/files/output_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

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
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) {
    why = path + ": cannot be created (" + std::strerror(errno) + ")";
    return false;
  }
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fflush(file) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    why = path + ": cannot be written (" + std::strerror(errno) + ")";
    unlink(temporary.c_str());
  }
  return ok;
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
  if (in.bad()) {
    why = path + " cannot be read";
    return false;
  }
  return true;
}

bool writeDepfile(const std::string& path, const std::string& target, const std::vector<std::string>& inputs,
                  std::string& why) {
  std::string text = escaped(target) + ":";
  for (const std::string& input : inputs) text += " " + escaped(input);
  return writeTextAtomically(path, text + "\n", why);
}
