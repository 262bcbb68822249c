#pragma once
// The Hybrd command: the user picks an atom in the atom list and one of its
// element's bonding options in the Hybrid List; the atom's orbitals then
// become the lobes of that hybrid (chemistry/hybridize.h). Nothing is
// redrawn: the new lobes show in the next atom list.
#include <optional>
#include <string_view>

#include "chemistry/bond_options.h"
#include "dos/windows.h"
#include "ui/session.h"

namespace orbi {

void hybrid_command(Session& s);

// The Hybrid List in window 6 over the element's bonding options; the row
// chosen with Enter, or nullopt for Esc, a typed key, the header row or a
// row beyond the list. The window is removed before it returns.
std::optional<BondOptionRow> choose_hybrid(Session& s, std::string_view element);

// The first of rows 1 to 19 of the current window whose column 12 holds a
// digit 2 to 8, else 1. In an atom list that digit is the shell number of a
// pure orbital listed first, so the highlight starts on an atom that still
// has orbitals to hybridize.
int hybrid_start_row(const TextWindows& w);

}  // namespace orbi
