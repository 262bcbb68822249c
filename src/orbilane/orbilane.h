#pragma once
// The model builder's main program: start-up and the command loop.
#include "companion/host_hooks.h"
#include "dos/pc.h"

namespace orbi {

// Runs until Quit; ends through Pc::end_program. When start-up finds no
// display mode it says why on standard error and ends with status 1. With
// `check_store`, the stores are checked after every command, undo and redo
// (store_invariants.h), and the undo history against its bound in bytes
// (UndoHistory::within_bound); the first problem ends the program with
// status 3, the problems written to standard error.
//
// While it waits for a command key the program takes Undo and Redo from the
// host (Pc::request_host_action): the model before the last change comes
// back (companion/undo_history.h says what a change is), or the one undone, and
// the screens are those of a redraw. No file is touched. `hooks` hears of
// every change of the model and of the history.
[[noreturn]] void run_orbilane(Pc& pc, bool check_store = false, const HostHooks& hooks = {});

}  // namespace orbi
