// Files the programs write go to a temporary name in the same directory, every write and the
// close are checked, and only then is the file renamed into place: a crash or a full disk never
// leaves a torn file and never destroys the previous one.
#pragma once
#include <cstddef>
#include <string>

bool writeFileAtomically(const std::string& path, const void* data, size_t size);
