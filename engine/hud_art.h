// The HUD's font and icons, taken at start-up from the frame set the program names.
#pragma once
#include "engine/hud.h"
#include "formats/frame.h"

// The icons the counters show; a player's life icon changes with the look of the ship it flies.
extern HudIcons hudIcons;

// The font and the icons from `set`: the bomb icon to both bomb counters, the life icon of look
// 0 to player 1's life counter and that of look 1 to player 2's. A set that lacks one ends the
// program naming it. Null: the HUD shows no glyphs and no icons.
void installHudArt(const FrameSet* set);
