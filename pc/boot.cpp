// The process entry: the stand-in PC powers on, the program runs, and the end is clean.
#include "pc/machine.h"

int main(int argc, char** argv) {
  pc::powerOn();
  const int status = programMain(argc, argv);
  endProgram(status);
}
