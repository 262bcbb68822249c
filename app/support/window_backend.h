#pragma once
// Opening the window: the SDL backend lives in a library of its own
// (liborbi_sdl.so) that is loaded only when a window is wanted, so that a
// headless run starts without loading the display libraries.
#include <memory>
#include <string>

#include "common/result.h"
#include "machine/backend.h"

namespace orbi {

// Loads the window library from beside the running program, else from
// ../lib/orbilane (an installed tree), and opens the window.
Result<std::unique_ptr<Backend>> open_window_backend(const std::string& title);

}  // namespace orbi
