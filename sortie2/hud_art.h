// The frame set the HUD takes its font and icons from; null while the program links none, and
// the HUD then shows no glyphs and no icons.
#pragma once
#include "formats/frame.h"

const FrameSet* hudFrameSet();
