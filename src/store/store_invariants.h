#pragma once
// What must hold of the stores between two commands. The program's own
// commands must keep these; a file, which can say anything the format
// allows, is repaired to meet them when it is loaded (files/model_repair.h).
#include <string>
#include <vector>

#include "store/fact_store.h"
#include "store/private_store.h"

namespace orbi {

// Every problem found, one sentence each; empty when all hold:
// - exactly one fact of each single-valued kind (chemical_name,
//   commandactive, viewshown, grid, atom_count);
// - atom numbers of chemical, atomlocation and valencelist facts lie in
//   1 .. atom_count - 1;
// - at most one atomlocation per atom, and only for atoms with orbitals;
// - every partner names an atom with orbitals. Bonds need not be
//   symmetric: a bond through a lobe that is bonded already (two "ion"
//   records qualify whatever their state) takes that lobe from its old
//   partner, who keeps pointing back;
// - no number, bondlist or pending move is left over.
std::vector<std::string> store_problems(const FactStore& store, const PrivateStore& priv);

}  // namespace orbi
