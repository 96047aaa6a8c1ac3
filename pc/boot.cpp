// The process entry: the stand-in PC powers on, the program runs, and the end is clean.
#include <string>
#include <vector>

#include "pc/dos.h"
#include "pc/machine.h"

int main(int argc, char** argv) {
  pc::powerOn();
  // DOS gave a program its full path as argument 0, whatever was typed to start it.
  std::string path = pc::programPath(argc > 0 ? argv[0] : "");
  std::vector<char*> arguments(argv, argv + argc);
  if (argc > 0) arguments[0] = path.data();
  arguments.push_back(nullptr);
  const int status = programMain(argc, arguments.data());
  endProgram(status);
}
