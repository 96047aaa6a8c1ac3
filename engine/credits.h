// Credits left for joining and continuing: the stage flow spends them, the HUD's marquee asks
// for a continue while any are left.
#pragma once
#include <cstdint>

extern int32_t credits;
