// The signs every stage program shows, from the stage flow's own frame set: the intro banner, the
// pause sign, the tally's digits, and the medals' own coins, under which the tally counts them out.
#pragma once
#include "frames/effects.h"
#include "frames/stageflow.h"
#include "stage/stage_signs.h"

inline constexpr StageSigns kStageFlowSigns{
    .readyBanner = frames::stageflow::readyBanner,
    .pauseSign = &frames::stageflow::pauseSign,
    .tallyDigits = {&frames::stageflow::tallyDigit0, &frames::stageflow::tallyDigit1, &frames::stageflow::tallyDigit2,
                    &frames::stageflow::tallyDigit3, &frames::stageflow::tallyDigit4, &frames::stageflow::tallyDigit5,
                    &frames::stageflow::tallyDigit6, &frames::stageflow::tallyDigit7, &frames::stageflow::tallyDigit8,
                    &frames::stageflow::tallyDigit9},
    .smallMedal = frames::effects::medal5000,
    .bigMedal = frames::effects::medal10000,
};
