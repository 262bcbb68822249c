#pragma once
// The Bond command: the dialog asks for two atoms in the atom list, a bond
// type and one of the bonds their lobes allow; the chosen bond is then made
// and the new atom placed at the end of the other atom's lobe
// (chemistry/chosen_bond.h), and the model re-centred and redrawn.
#include <cstdint>

#include "dos/windows.h"
#include "ui/session.h"

namespace orbi {

void bond_command(Session& s);

// The number of the chosen candidate; 0 when nothing was chosen, nothing
// could be offered, or the dialog was abandoned. The candidates it offered
// stay in the store (`number`, `bondlist`, pending moves) for the command.
int16_t bond_dialog(Session& s);

// The start row of an atom menu: the first of rows `from`, from - 1, ... 2
// of the current window whose column 12 holds a sigma (the first listed
// record of that atom is sigma-bonded), else 1.
int bond_start_row(const TextWindows& w, int from);

}  // namespace orbi
