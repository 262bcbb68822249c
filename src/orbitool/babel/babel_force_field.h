#pragma once
// A model's molecule relaxed by a modern force field through Open Babel:
// MMFF94, or UFF for a molecule MMFF94 has no parameters for. Nothing of
// Open Babel shows in this header.
//
// Cost: Open Babel's force fields keep one record for every pair of atoms
// that are not bonded or angled together (van der Waals and electrostatic
// terms), some 400 bytes a pair, made while it sets the field up and gone
// through at every step: memory and the time of a step grow with the square
// of the atoms. So a model of more than k_max_force_field_atoms is refused
// before Open Babel is asked, which bounds the memory (some 600 MB at the
// most), and the steps are bounded so that steps times pairs stay within
// k_pair_steps: a molecule small enough to converge in a few seconds has
// all k_max_steps, a larger one fewer, and a model whose start is far from
// any optimum (one imported at a --scale below 1, every bond squeezed)
// stops at that bound instead of running for a quarter of an hour.
#include <cstdint>
#include <string>
#include <vector>

#include "common/result.h"
#include "analysis/model_view.h"
#include "orbitool/progress.h"

namespace orbi::tool {

// The most placed atoms a model may have for the force field.
inline constexpr size_t k_max_force_field_atoms = 1500;
// Steps of conjugate gradients at most; small molecules converge in far fewer.
inline constexpr long k_max_steps = 5000;
// Steps times atom pairs at most: a step's line search sums every pair
// term a few times, up to some dozens where the start is squeezed (a
// scaled model), so this is about a minute's work at the worst.
inline constexpr double k_pair_steps = 3e8;

// The steps allowed for a molecule of `atoms` atoms: k_max_steps, or fewer
// so that steps times pairs stay within k_pair_steps, but never under 100.
long force_field_steps(size_t atoms);

struct ForceFieldGeometry {
    std::string force_field;      // "MMFF94" or "UFF"
    bool mmff94_lacked = false;   // MMFF94 had no parameters, UFF was used
    std::vector<int16_t> atoms;   // the model's atoms that have a position, ascending
    std::vector<Vec3> positions;  // of those atoms, angstroms, superposed onto the model's
    double rms_deviation = 0;     // of the two atom sets after superposition, angstroms
    long steps = 0;               // steps taken
    long step_bound = 0;          // force_field_steps for the molecule
    bool converged = true;        // the energy settled before the bound
};

// Starts from the model's own positions, so the optimum found is the one
// nearest to them. Fails when no atom has a position, more than
// k_max_force_field_atoms have one, or neither force field can be set up
// for the molecule. `progress`, when given, is told each stage and step.
Result<ForceFieldGeometry> force_field_geometry(const ModelView& m, Progress* progress = nullptr);

}  // namespace orbi::tool
