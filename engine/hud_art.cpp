/*
 * Takes the font and the HUD icons from one frame set and gives the icons to the four counters. A
 * null set returns at once.
 */
#include "engine/hud_art.h"

#include <string>

#include "engine/font.h"
#include "engine/stage_flow.h"

HudIcons hudIcons;

void installHudArt(const FrameSet* set) {
  if (set == nullptr) return;
  std::string why;
  if (!installFont(*set, why) || !findHudIcons(*set, hudIcons, why)) failStartUp(why);
  p1BombCounter.setAnimation(hudIcons.bomb);
  p2BombCounter.setAnimation(hudIcons.bomb);
  p1LifeCounter.setAnimation(hudIcons.life[0]);
  p2LifeCounter.setAnimation(hudIcons.life[1]);
}
