// The art of the stage flow's own objects, which each stage main installs from its frame sets
// before the intro: the intro banner, the pause sign, the tally's digits and medal icons.
#pragma once
#include "formats/frame.h"

struct StageSigns {
  const AnimStep* readyBanner = nullptr;
  const Frame* pauseSign = nullptr;
  const Frame* tallyDigits[10] = {};
  // The medals' own coins; null, the tally shows its digits only.
  const AnimStep* smallMedal = nullptr;
  const AnimStep* bigMedal = nullptr;
};

extern StageSigns stageSigns;
