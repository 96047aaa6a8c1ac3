// Build outputs are written to a temporary name and renamed into place, so a failed or
// interrupted tool never leaves a torn file that a later build would take as up to date.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& why);
bool writeTextAtomically(const std::string& path, const std::string& text, std::string& why);
// The whole file; false with the reason when it cannot be read.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& why);

// A make-style dependency file: `target` depends on every input. The build reads it to know
// which sources a generated file was made from.
bool writeDepfile(const std::string& path, const std::string& target, const std::vector<std::string>& inputs,
                  std::string& why);
