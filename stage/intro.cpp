#include "stage/intro.h"

#include "engine/object_list.h"
#include "engine/palette.h"
#include "engine/sound_bank.h"
#include "engine/stage_flow.h"
#include "stage/stage_signs.h"

int32_t ReadyBanner::gone = 0;

void ReadyBanner::update() {
  if (step != 3) return;
  objectList.remove(this);
  gone = 1;
  delete this;
}

void runIntro(int32_t framePeriod, int32_t readySound, void (*scroll)()) {
  const auto introFrame = [scroll] {
    palette.fadeStep();
    scroll();
  };
  auto* banner = new ReadyBanner;
  ReadyBanner::gone = 0;
  banner->setAnimation(stageSigns.readyBanner);
  if (objectList.add(banner) == 0) {
    // A full list cannot show the banner; without it the intro has no end to wait for.
    delete banner;
    return;
  }
  banner->setPosition(-40, 70);

  // First half: until the banner stops in the middle; the second half starts in that frame.
  for (;;) {
    const int32_t start = tickCount;
    introFrame();
    if (banner->step >= 1) {
      soundBank.playOn(readySound, 5);
      break;
    }
    waitFramePeriod(start, framePeriod);
  }
  // Second half: until the banner has gone; it is not touched again from here.
  for (;;) {
    const int32_t start = tickCount;
    introFrame();
    if (ReadyBanner::gone != 0) return;
    waitFramePeriod(start, framePeriod);
  }
}
