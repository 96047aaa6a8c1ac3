// sortie6: stage 6, from its command line to the hand-over files of a cleared stage.
#include "pc/machine.h"
#include "sortie6/stage6.h"
#include "stage/play_stage.h"

int programMain(int argc, char** argv) {
  static Stage6Run run;
  playStage(run, argc, argv, runStage6Loop);
}
