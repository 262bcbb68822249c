// orbitool, the command-line companion for the models ORBILANE saves.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "orbitool/cli.h"

int main(int argc, char** argv) {
    // A file grown past its size limit is a write error to report, with
    // the old output left whole, not a reason to die.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    return orbi::tool::run_orbitool(args, std::cout, std::cerr);
}
