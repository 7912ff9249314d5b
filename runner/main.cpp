// The headless game: parcelworks [options]; see --help.
#include <iostream>
#include <string>
#include <vector>

#include "runner/app.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return runner::runParcelworks(args, runner::standardInput(), std::cout, std::cerr);
}
