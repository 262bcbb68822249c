#pragma once
// The Atom command's periodic table.
#include <optional>
#include <string>
#include <vector>

#include "common/key_value.h"
#include "ui/session.h"

namespace orbi {

// The 19 writes that draw the periodic table in the work window, as code
// page 437 text.
const std::vector<std::string>& periodic_table_writes();

// The Atom command body: adds atoms of the elements chosen with Enter until
// Esc; leaves the work window cleared.
void pick_elements(Session& s);

// The cell-selection loop from `first` on: the two characters under the
// cursor on Enter, "esc" on Esc.
std::string pick_element(Session& s, KeyValue first);

// New cursor cell for a key (row, column of the work window's interior).
std::pair<int, int> picker_move(KeyValue key, int row, int col);

}  // namespace orbi
