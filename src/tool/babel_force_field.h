#pragma once
// A model's molecule relaxed by a modern force field through Open Babel:
// MMFF94, or UFF for a molecule MMFF94 has no parameters for. Nothing of
// Open Babel shows in this header.
#include <cstdint>
#include <string>
#include <vector>

#include "common/result.h"
#include "tool/model_view.h"

namespace orbi::tool {

struct ForceFieldGeometry {
    std::string force_field;      // "MMFF94" or "UFF"
    bool mmff94_lacked = false;   // MMFF94 had no parameters, UFF was used
    std::vector<int16_t> atoms;   // the model's atoms that have a position, ascending
    std::vector<Vec3> positions;  // of those atoms, angstroms, superposed onto the model's
    double rms_deviation = 0;     // of the two atom sets after superposition, angstroms
};

// Starts from the model's own positions, so the optimum found is the one
// nearest to them. Fails when no atom has a position, or neither force
// field can be set up for the molecule.
Result<ForceFieldGeometry> force_field_geometry(const ModelView& m);

}  // namespace orbi::tool
