#pragma once
// The picture of the model: atoms as filled ellipses (or their numbers)
// painted from the back to the front, the chemical name, the grid, the axis
// label, the atom-symbol column, and the bond lines of the View command.
//
// Texts whose settings the drawing would otherwise inherit from whatever
// was drawn before are fixed here: the chemical name is drawn left/top in
// the mode's highest colour, atom numbers centred in the atom's colour, and
// bond lines in the mode's highest colour.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/session.h"

namespace orbi {

// One complete drawing pass. The screen has been prepared with
// enter_graphics_view and window 4 cleared by the caller. Leaves the
// atomlocation facts in the reverse of their order before the pass.
void draw_model(Session& s);

void draw_atom(Session& s, int colour, int16_t radius, int16_t x, int16_t y, int16_t z, int16_t number,
               const std::string& symbol);

// Bond lines (View only): thin for every bond, thick for bonds made of two
// or more lobe pairs; only in 16-colour modes, with Number atoms off and
// Bond Lines on.
void draw_bonds(Session& s);
void draw_bond_line(Session& s, int16_t x1, int16_t y1, int16_t z1, int16_t x2, int16_t y2, int16_t z2);

// An X over an atom's drawn position; colour 0 takes it away again.
void draw_atom_marker(Session& s, int16_t x, int16_t y, int16_t z, double radius, int colour);

// The dotted grid fixed to the screen.
void draw_grid(Session& s);

// Depth order of the drawing: ascending depth, farthest first. Equal
// depths come out in the reverse of their order in `pairs`, exactly as a
// quicksort that takes the first pair as pivot and sends equal depths to
// the lower part would leave them.
void depth_sort(std::vector<std::pair<int32_t, int16_t>>& pairs);

}  // namespace orbi
