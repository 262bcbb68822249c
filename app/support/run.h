#pragma once
// Runs one program on the emulated PC: parses options, builds the backend
// and the PC, calls the program, and turns its end into an exit status.
#include <functional>
#include <string>

#include "dos/pc.h"
#include "support/options.h"

namespace orbi {

// The program body; it ends the run through Pc::end_program.
using ProgramBody = std::function<void(Pc&, const Options&)>;

// The exit status when the program itself ended well but an output the
// caller asked for (--text-dump, --screenshot, a script's <dump:NAME>) was
// not written; the same number orbitool gives for an output not written.
// A program that ended with a status of its own keeps it.
constexpr int k_exit_output_not_written = 4;

int run_program(int argc, char** argv, const std::string& program_name, const std::string& window_title,
                const ProgramBody& body);

}  // namespace orbi
