// sortie2: stage 2, from its command line to the hand-over files of a cleared stage.
#include <string>

#include "engine/intro.h"
#include "engine/profile.h"
#include "engine/stage_signs.h"
#include "formats/frame.h"
#include "frames/effects.h"
#include "frames/ship0.h"
#include "frames/ship1.h"
#include "frames/stageflow.h"
#include "player/player.h"
#include "pc/machine.h"
#include "sortie2/stage2.h"

namespace {

void installStageSigns() {
  stageSigns.readyBanner = frames::stageflow::readyBanner;
  stageSigns.pauseSign = &frames::stageflow::pauseSign;
  const Frame* digits[10] = {&frames::stageflow::tallyDigit0, &frames::stageflow::tallyDigit1,
                             &frames::stageflow::tallyDigit2, &frames::stageflow::tallyDigit3,
                             &frames::stageflow::tallyDigit4, &frames::stageflow::tallyDigit5,
                             &frames::stageflow::tallyDigit6, &frames::stageflow::tallyDigit7,
                             &frames::stageflow::tallyDigit8, &frames::stageflow::tallyDigit9};
  for (int d = 0; d < 10; ++d) stageSigns.tallyDigits[d] = digits[d];
  // The tally counts the medals out under their own coins.
  stageSigns.smallMedal = frames::effects::medal5000;
  stageSigns.bigMedal = frames::effects::medal10000;
}

}  // namespace

int programMain(int argc, char** argv) {
  installEngineProfile(kStage2);
  installStageSigns();
  static Stage2Run run;
  startStage2(run, argc, argv);
  runIntro(run.framePeriod, kSoundReady);
  if (runMainLoop(run))
    stageClearSequence(run);
  else
    gameOverSequence();
  shutDownStage2(run);
}
