#pragma once
// A molecule as another program's file gives it, before it becomes a model:
// elements, positions in angstroms, formal charges and bond orders.
#include <string>
#include <vector>

#include "geometry/rotation.h"

namespace orbi::tool {

struct ImportedAtom {
    std::string element;  // "C", "Cl": the usual symbol
    Vec3 position;        // angstroms
    int charge = 0;
};

// Atoms are counted from 0 in the molecule's own order.
struct ImportedBond {
    size_t a = 0, b = 0;
    int order = 1;  // 1 single, 2 double, 3 triple (aromatic rings come Kekulé)
};

struct ImportedMolecule {
    std::string title;  // UTF-8
    std::vector<ImportedAtom> atoms;
    std::vector<ImportedBond> bonds;
};

}  // namespace orbi::tool
