#pragma once
// Showing a text file in the work window, a page at a time.
#include <string>

#include "common/result.h"
#include "ui/session.h"

namespace orbi {

// The file's lines go into the work window, which scrolls: 20 lines, then
// "press space bar to continue file, esc to continue program" and a key
// (Esc stops), then 19 lines a page. At the end, or after Esc, one more key
// before the window is cleared. The file is read as far as the pages shown
// need, a piece at a time, so a page shows at once whatever the size of the
// file or of its lines. Fails, showing nothing, when the file cannot be
// opened (or is not a regular file); a read that fails part-way ends the
// pages there and is returned after the last key.
Status show_text_file(Session& s, const std::string& name);

}  // namespace orbi
