// The DOS C library pieces the programs use whose behaviour the stand-in PC decides: the clock
// and the standard random generator.
#pragma once
#include <cstdint>
#include <string>

// Seconds since 1970 by the DOS clock: the wall clock in the SDL host, a fixed settable start
// plus virtual time in the headless host.
int64_t dosTime();

// The C library's generator: state = state * 1103515245 + 12345, returning bits 16-30 (0-32767).
// Before any seeding the state is 1.
void dosSrand(uint32_t seed);
int dosRand();

namespace pc {

// Argument 0 as DOS gave it: the program's full path. Here the running executable's resolved
// path, or the host option's fixed one (so that what a program derives from it is the same
// on every machine); `given` when neither can be had.
std::string programPath(const std::string& given);

}  // namespace pc
