#pragma once
// The model builder's main program: start-up and the command loop.
#include "platform/pc.h"

namespace orbi {

// Runs until Quit (or start-up finds no display mode); ends through
// Pc::end_program.
[[noreturn]] void run_orbilane(Pc& pc);

}  // namespace orbi
