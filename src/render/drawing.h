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

#include "render/scene.h"
#include "ui/session.h"

namespace orbi {

// One complete drawing pass. The screen has been prepared with
// enter_graphics_view and window 4 cleared by the caller. Leaves the
// atomlocation facts in the reverse of their order before the pass.
// Returns the scene it drew, kept until the next pass on this thread.
const Scene& draw_model(Session& s);

// Bond lines (View only): thin for every bond, thick for bonds made of two
// or more lobe pairs; only in 16-colour modes, with Number atoms off and
// Bond Lines on.
void draw_bonds(Session& s);
void draw_bond_line(Session& s, int16_t x1, int16_t y1, int16_t z1, int16_t x2, int16_t y2, int16_t z2);

// An X over an atom's drawn position; colour 0 takes it away again.
void draw_atom_marker(Session& s, int16_t x, int16_t y, int16_t z, double radius, int colour);

// The dotted grid fixed to the screen.
void draw_grid(Session& s);

}  // namespace orbi
