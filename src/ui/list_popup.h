#pragma once
// The pop-up list the chemistry commands choose a table row from (the
// Hybrid List, the Ion List): window 6 with a header line and one numbered
// line per row, the highlight starting on row 1.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/session.h"

namespace orbi {

// Shows `prompt`, then the window titled `title` with `header` and the
// `lines` (each followed by a line break) and runs the menu. The index (from
// 0) of the row chosen with Enter; nullopt for Esc, a typed key, the header
// row or a row beyond the list. The window is removed before it returns.
std::optional<std::size_t> choose_listed_row(Session& s, const std::string& prompt, const std::string& title,
                                             const std::string& header,
                                             const std::vector<std::string>& lines);

}  // namespace orbi
