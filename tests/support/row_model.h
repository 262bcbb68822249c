#pragma once
// A model of many atoms made without the program, and a command that turns
// every one of them, for tests of what a large model costs.
#include <cstdint>

#include "store/fact_store.h"

namespace orbi::testing {

// `atoms` carbon atoms in a row, three lobe records each, none bonded.
inline FactStore row_model(int atoms) {
    FactStore s;
    s.put_start_facts();
    for (int i = 1; i <= atoms; ++i) {
        const auto atom = static_cast<int16_t>(i);
        for (const char* lobe : {"sp2", "sp2'", "sp2''"})
            s.chemical.append(Chemical{A{atom, Symbol("C "), O{Symbol(lobe), 1, Symbol("no"), 0}}});
        s.atomlocation.append(AtomLocation{
            atom, L{static_cast<int16_t>(i % 200 * 10), 0, 0, 0.77, 6.2832, 6.2832, 6.2832, 1537}, 1});
    }
    s.set_atom_count(static_cast<int16_t>(atoms + 1));
    return s;
}

// What a rotation does to the store: every atom's position replaced and
// prepended, here moved by `step` in y.
inline void turn_every_atom(FactStore& s, int16_t step) {
    for (const AtomLocation& f : s.atomlocation.all()) {
        AtomLocation moved = f;
        moved.l.y = static_cast<int16_t>(moved.l.y + step);
        s.replace_atomlocation_prepend(moved);
    }
}

}  // namespace orbi::testing
