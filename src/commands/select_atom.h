#pragma once
// Picking an atom on the drawing: Space steps a cross from atom to atom in
// number order, Enter takes the marked one, Esc gives up.
#include <cstdint>
#include <optional>
#include <string>

#include "ui/session.h"

namespace orbi {

struct SelectedAtom {
    int16_t atom = 0;  // 0 when the user gave up with Esc
    int16_t x = 0, y = 0, z = 0;
    double radius = 0;
};

// Starting with the key Space and no atom, the first rule that applies:
// 1. Space, no atom yet: show `prompt`, mark atom 1, read a key.
// 2. Space: unmark the current atom, mark the next, read a key.
// 3. Space, the next atom has no position: draw the colour-0 cross over the
//    atom before the current one and start again at rule 1 (the wrap).
// 4. Esc: atom 0.
// 5. Anything else: clear the prompt and take the current atom.
// A rule that needs a position an atom lacks does not apply. nullopt when
// the atom taken has no position (atom 1 unplaced fails at once).
std::optional<SelectedAtom> select_atom(Session& s, const std::string& prompt);

}  // namespace orbi
