/*
 * Builds an atom's nine starting orbitals from its element shell row and appends each to the
 * chemical records as an unbonded lobe.
 */
#include "chemistry/atom_orbitals.h"

#include <cstddef>

namespace orbi {

std::array<AtomOrbital, 9> new_atom_orbitals(const ElementShellRow& row) {
    constexpr const char* p_suffix[] = {"(x)", "(y)", "(z)"};
    constexpr const char* d_suffix[] = {"(a)", "(b)", "(c)", "(d)", "(e)"};
    std::array<AtomOrbital, 9> out;
    // Each name is the row's shell text plus a fixed suffix, so a p shell of "2p" gives "2p(x)",
    // "2p(y)", "2p(z)"; electrons come from the matching column.
    out[0] = {std::string(row.s_shell), row.s_electrons};
    for (std::size_t i = 0; i < 3; ++i)
        out[1 + i] = {std::string(row.p_shell) + p_suffix[i], row.p_electrons[i]};
    for (std::size_t i = 0; i < 5; ++i)
        out[4 + i] = {std::string(row.d_shell) + d_suffix[i], row.d_electrons[i]};
    return out;
}

void append_atom_orbitals(FactStore& store, int16_t atom, const ElementShellRow& row) {
    for (const AtomOrbital& orbital : new_atom_orbitals(row))
        store.chemical.append(Chemical{
            A{atom, Symbol(row.symbol), O{Symbol(orbital.name), orbital.electrons, Symbol("no"), 0}}});
}

}  // namespace orbi
