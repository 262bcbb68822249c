#pragma once
// The pure orbitals an atom starts with when the Atom command adds it: nine
// of them, named after the shells of its element shell row.
#include <array>
#include <cstdint>
#include <string>

#include "chemistry/element_shells.h"
#include "store/fact_store.h"

namespace orbi {

struct AtomOrbital {
    std::string name;  // "2s", "2p(x)", "3d(a)" ...
    int16_t electrons = 0;
    bool operator==(const AtomOrbital&) const = default;
};

// In the order the Atom command appends them: s, p(x), p(y), p(z), d(a) to
// d(e), each with the electron count of its column.
std::array<AtomOrbital, 9> new_atom_orbitals(const ElementShellRow& row);

// The Atom command's records of a new atom: the nine orbitals above, in that
// order, each appended to `chemical` as a(atom, row symbol, o(name,
// electrons, "no", 0)), unbonded.
void append_atom_orbitals(FactStore& store, int16_t atom, const ElementShellRow& row);

}  // namespace orbi
