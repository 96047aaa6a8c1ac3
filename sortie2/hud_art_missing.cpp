// Until the HUD's own art is linked: no set.
#include "sortie2/hud_art.h"

const FrameSet* hudFrameSet() { return nullptr; }
