#pragma once
// Which bonds of a model a chemist names by their group (an aromatic ring,
// an amide, a carboxylate, an ester or acid), worked out from the bonds and
// orders the model records and nothing else.
#include <vector>

#include "chemistry/typical_bond_lengths.h"
#include "analysis/model_view.h"

namespace orbi::tool {

// One kind for each of m.bonds, in its order:
// - aromatic: a bond of a ring of six C or N atoms whose every atom has
//   exactly one double bond and no triple one, that double bond inside the
//   ring or to an atom of another such ring (benzene's or pyridine's
//   Kekule bonds, both rings of naphthalene);
// - carboxylate: a C-O of a carbon with exactly two oxygens, each bonded
//   to it alone, one of them negatively charged;
// - amide: the single C-N of a carbon with a double bond to an oxygen;
// - ester: the single C-O of such a carbon (esters and acids);
// - plain: every other bond.
std::vector<host::BondKind> bond_kinds(const ModelView& m);

}  // namespace orbi::tool
