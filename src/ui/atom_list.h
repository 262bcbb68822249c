#pragma once
// The atom list: one line per atom in the work window (number, element,
// charge, lobes), for the commands that let the user pick an atom by its
// line instead of on the drawing. The lines returned are the scroll list of
// the cursor-key menu those commands run next.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/facts.h"
#include "ui/session.h"

namespace orbi {

// Lists atoms `start`, start + 1, ... up to (not including) the current
// `atom_count`. Start 0 means the whole list: the work window is made
// current and cleared first and the atoms from 1 on are listed. Each line is
// written after a newline, so while nothing scrolls atom N stands on row N
// and row 0 stays empty. Returns every listed row as it reads back from the
// screen over the window's interior width.
//
// Fails (nullopt) at the first atom number that has no `chemical` fact; the
// lines before it stay on the screen.
std::optional<std::vector<std::string>> list_atoms(Session& s, int16_t start);

// The text of one atom's line after its number and symbol: the charge part
// and the lobe texts, from the atom's `chemical` facts in list order.
std::string atom_line_tail(const std::vector<Chemical>& lobes);

}  // namespace orbi
