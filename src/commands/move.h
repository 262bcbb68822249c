#pragma once
// The Move command: a menu of eight operations on the placed model. Each
// picks its atoms on the drawing or in the atom list and hands the change to
// the store operations (geometry/model_motion.h, chemistry/delete_atom.h,
// chemistry/recolour_element.h, chemistry/sigma_bond_rotation.h).
#include "ui/session.h"

namespace orbi {

// The menu; one operation per command, chosen by its letter or the
// highlight. Any other key clears the work window and ends the command.
// Sigma Bond Rotation that no turn could make without tearing a bond (a
// bond in a ring, two atoms joined through others) is refused with a line
// in the work window, before the angle is asked, until a key is typed.
void move_menu(Session& s);

}  // namespace orbi
