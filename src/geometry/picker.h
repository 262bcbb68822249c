#pragma once
// The Atom command's periodic table, and the 3-D cursor that pushes a point
// around in the plane of the screen.
#include <optional>
#include <string>
#include <vector>

#include "common/key_value.h"
#include "geometry/view.h"
#include "shell/session.h"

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

// Moves a point in the screen plane with the arrow keys, 200 placed units a
// step, drawing a cross at every step; Enter gives the model point at the
// old depth, any other key fails.
std::optional<Point3> move_cursor(Session& s, KeyValue first, Point3 p, int16_t size);

// An X-shaped cross over placed (U, V) with half-size D; colour 1 after.
void draw_cross(Session& s, int16_t u, int16_t v, int16_t d, int colour);

}  // namespace orbi
