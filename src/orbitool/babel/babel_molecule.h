#pragma once
// A model as an Open Babel molecule, for the files that talk to Open Babel.
#include <openbabel/mol.h>

#include <cstdint>
#include <vector>

#include "common/result.h"
#include "analysis/model_view.h"

namespace orbi::tool {

// Fills the empty `mol` with every atom of `m` that has a position, in the
// model's order (element, x, y, z in angstroms, formal charge, no implicit
// hydrogens) and every covalent bond between two of them with its order;
// no bond for an ionic pair. The atoms without a position are appended to
// `left_out`. Fails on an element Open Babel does not know.
Status babel_molecule(const ModelView& m, OpenBabel::OBMol& mol, std::vector<int16_t>& left_out);

}  // namespace orbi::tool
