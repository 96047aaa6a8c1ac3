// The heap blocks of the sound loaders, refused on request so tests can show that a loader
// that runs out of memory gives back everything it took.
#pragma once
#include <cstddef>

void* allocateSoundBlock(size_t bytes);
void freeSoundBlock(void* block);
