#pragma once
// Choosing a file of a folder by its line in a pop-up list.
#include <optional>
#include <string>

#include "ui/session.h"

namespace orbi {

// Lists the regular files of `path` ("" = the current folder) that match
// `mask` ("*.DAT", "*.*"; letter case ignored), sorted, numbered, in a
// pop-up under " Enter file mask " and " Directory: " lines; the cursor
// keys move through them (the list scrolls) and Enter takes one. nullopt
// for Esc or any other key, and after "No files found." and a key when
// nothing matches. The pop-up is removed before it returns. A name (or the
// folder) with a byte that would move the cursor shows '?' for it
// (TextWindows::as_glyphs); what Enter gives is the name itself.
std::optional<std::string> choose_file(Session& s, const std::string& path, const std::string& mask);

}  // namespace orbi
