/*
 * Saves the buffer with pc::saveFileAtomically and returns true only when that call returns 0.
 */
#include "engine/atomic_file.h"

#include "pc/files.h"

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
  return pc::saveFileAtomically(path, {static_cast<const uint8_t*>(data), size}) == 0;
}
