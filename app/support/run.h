#pragma once
// Runs one program on the emulated PC: parses options, builds the backend
// and the PC, calls the program, and turns its end into an exit status.
#include <functional>
#include <string>

#include "platform/pc.h"
#include "support/options.h"

namespace orbi {

// The program body; it ends the run through Pc::end_program.
using ProgramBody = std::function<void(Pc&, const Options&)>;

int run_program(int argc, char** argv, const std::string& program_name, const std::string& window_title,
                const ProgramBody& body);

}  // namespace orbi
