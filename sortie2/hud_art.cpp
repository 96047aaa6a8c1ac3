// The HUD's font and icons, drawn by the art kit.
#include "sortie2/hud_art.h"

#include "frames/hud.h"

const FrameSet* hudFrameSet() { return &frames::hud::frameSet; }
