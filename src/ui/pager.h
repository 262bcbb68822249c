#pragma once
// Showing a text file in the work window, a page at a time.
#include <string>

#include "common/result.h"
#include "ui/session.h"

namespace orbi {

// The file's lines go into the work window, which scrolls: 20 lines, then
// "press space bar to continue file, esc to continue program" and a key
// (Esc stops), then 19 lines a page. At the end, or after Esc, one more key
// before the window is cleared. Fails, showing nothing, when the file
// cannot be read.
Status show_text_file(Session& s, const std::string& name);

}  // namespace orbi
