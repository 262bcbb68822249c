#pragma once
// The model builder's main program: start-up and the command loop.
#include "platform/pc.h"

namespace orbi {

// Runs until Quit; ends through Pc::end_program. When start-up finds no
// display mode it says why on standard error and ends with status 1. With
// `check_store`, the stores are checked after every command
// (store_invariants.h) and the first problem ends the program with status 3,
// the problems written to standard error.
[[noreturn]] void run_orbilane(Pc& pc, bool check_store = false);

}  // namespace orbi
