// "null.mod": the empty module every program starts the sound kit with.
#pragma once
#include <cstdint>
#include <vector>

// 2108 bytes: a title, 31 empty sample headers, a song of one position playing pattern 0,
// "M.K." and one pattern of 64 silent rows of four channels.
std::vector<uint8_t> nullModule();
