// The frame sets the playfield benchmark draws with. tests/bench/CMakeLists.txt names them and
// generates these definitions, so switching to other sets is a change of two names there.
#pragma once
#include <span>

#include "formats/frame.h"

// The sets whose frames the benchmark's sprites take.
std::span<const FrameSet* const> benchSpriteSets();
// The set holding the HUD's font and icons.
const FrameSet& benchHudSet();
