// A launcher run starts several programs, some of them more than once. The input script and the
// trace may each name a folder instead of a file, by a name that ends in a slash: it then holds
// one file per program run, named after the program and the run's number ("opener.2"), which the
// launcher gives in PELK_RUN.
#pragma once
#include <string>

#include "pc/options.h"

namespace pc {

// The executable's own name, a dot and the run's number.
std::string runFileName(int run);

// A folder named by PELK_INPUT or PELK_TRACE ("scripts/") becomes that run's file in it. A run
// whose script the folder lacks gets no input; a folder that is not there is left for the reader
// to refuse.
void placeRunFiles(HostOptions& options);

// The files a run writes (the trace, the screenshots, the MIDI recording, the audio capture) must
// each be a regular file or nothing: a FIFO would hold the run up until someone reads it, a folder
// or a device can never take the file. Throws std::runtime_error naming the option and the path.
void checkOutputFiles(const HostOptions& options);

}  // namespace pc
