// sortie5: stage 5, from its command line to the hand-over files of a cleared stage.
#include "pc/machine.h"
#include "sortie5/stage5.h"
#include "stage/play_stage.h"

int programMain(int argc, char** argv) {
  static Stage5Run run;
  playStage(run, argc, argv, runStage5Loop);
}
