/*
 * Hands out malloc blocks; after failSoundBlockAfter(n) the request after the next n gets null
 * once, then nothing is refused.
 */
#include "engine/sound_blocks.h"

#include <cstdlib>

#include "engine/sound_loaders.h"

namespace {
int blocksBeforeFailure = -1;
}  // namespace

void failSoundBlockAfter(int n) { blocksBeforeFailure = n; }

void* allocateSoundBlock(size_t bytes) {
  if (blocksBeforeFailure == 0) {
    blocksBeforeFailure = -1;
    return nullptr;
  }
  if (blocksBeforeFailure > 0) --blocksBeforeFailure;
  // A zero-byte request asks for one byte.
  return std::malloc(bytes == 0 ? 1 : bytes);
}

void freeSoundBlock(void* block) { std::free(block); }
