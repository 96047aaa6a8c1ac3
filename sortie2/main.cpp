// sortie2: stage 2, from its command line to the hand-over files of a cleared stage.
#include "pc/machine.h"
#include "sortie2/stage2.h"
#include "stage/play_stage.h"

int programMain(int argc, char** argv) {
  static Stage2Run run;
  playStage(run, argc, argv, runMainLoop);
}
