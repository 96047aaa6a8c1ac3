// Sound and music start-up and shutdown of the stage-2 program: the effect samples, the mixer,
// the digitised or MIDI music and the one tick source. The music's own start-up and shutdown
// pair, shared by every program, replaces these two when the MIDI player arrives.
#pragma once
#include <cstdint>

#include "engine/config.h"
#include "engine/stage_arguments.h"

// Start-up steps 12 to 16, with the fade to black (step 13) in its place between them. The
// frame period is divided by 3 when a MIDI song drives the clock.
void startStageSoundAndMusic(const Config& config, const StageArguments& arguments, int32_t& framePeriod);
// Shutdown steps 2 and 3.
void stopStageSoundAndMusic(const Config& config);
// Restarts the digitised music once `interval` ticks have passed since its last start.
void keepDigitisedMusic(const Config& config, int32_t interval);
