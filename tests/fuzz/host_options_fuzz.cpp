// The host options on any environment and settings file: each either parses into options within
// their stated ranges or is refused with a message. The input's first line holds PELK_ variables
// as NAME=VALUE separated by ';' (the names without PELK_); the rest is the settings file.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "pc/options.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t newline = text.find('\n');
  const std::string first = text.substr(0, newline);
  const std::string settings = newline == std::string::npos ? "" : text.substr(newline + 1);
  std::map<std::string, std::string> environment;
  for (size_t at = 0; at <= first.size();) {
    const size_t end = std::min(first.find(';', at), first.size());
    const std::string item = first.substr(at, end - at);
    const size_t eq = item.find('=');
    if (eq != std::string::npos) environment["PELK_" + item.substr(0, eq)] = item.substr(eq + 1);
    at = end + 1;
  }
  try {
    const pc::HostOptions options = pc::parseHostOptions(environment, settings);
    check(options.scale >= 0 && options.scale <= 16);
    check(options.audioBuffer >= 64 && options.audioBuffer <= 8192);
    check(options.audioRate >= 8000 && options.audioRate <= 96000);
    check(options.dpmiFreeKb <= 4194303);
    check(options.mouseSpeed >= 0.1 && options.mouseSpeed <= 20);
  } catch (const std::runtime_error& error) {
    check(error.what()[0] != '\0');
  }
  return 0;
}
