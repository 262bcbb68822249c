#pragma once
// What a model's atoms do with their electrons, as the builder's records
// hold them: the hybrid each atom was given (or its plain orbitals), its
// lone pairs, its formal charge and its steric number. Nothing is worked
// out beside the records: a model left unhybridised shows its plain
// orbitals.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/model_view.h"
#include "store/fact_store.h"

namespace orbi::tool {

struct AtomElectrons {
    int16_t number = 0;
    // The hybrid kind of the atom's lobes ("sp3", "sp2_5", "d2sp3"), as the
    // hybrid kind table names it; "" for an atom with its plain orbitals.
    std::string hybrid;
    // Lobes and orbitals holding two electrons in no bond. The plain d
    // orbitals ("3d(a)") are not counted: a metal's d electrons take no
    // place around it.
    int lone_pairs = 0;
    // Lobes and orbitals holding one electron in no bond (a radical).
    int lone_electrons = 0;
    int charge = 0;  // the model's formal charge (model_view.h)
    // Covalent neighbours plus lone pairs plus lone electrons (each takes a
    // place around the atom); ionic partners are not counted.
    int steric_number = 0;
};

// One entry for each of m.atoms, in its order; `m` is model_view(store).
std::vector<AtomElectrons> atom_electrons(const FactStore& store, const ModelView& m);

}  // namespace orbi::tool
