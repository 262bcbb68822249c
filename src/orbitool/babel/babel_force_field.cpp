/*
 * Builds an Open Babel molecule from the placed atoms and sets up MMFF94, falling back to UFF. It
 * then runs conjugate gradients in chunks, up to a step bound that shrinks with the square of the
 * atoms, and reports progress after each chunk. The relaxed positions are superposed onto the
 * model's own, so the result lies in the model's frame and carries an RMS deviation.
 */
#include "orbitool/babel/babel_force_field.h"

#include <openbabel/forcefield.h>
#include <openbabel/mol.h>
#include <openbabel/obiter.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "orbitool/babel/babel_molecule.h"
#include "orbitool/babel/babel_says.h"
#include "orbitool/babel/babel_threads.h"
#include "geometry/superpose.h"

namespace orbi::tool {
namespace {

// Energy change at which conjugate gradients counts as settled; passed to
// ConjugateGradientsInitialize.
constexpr double k_energy_change = 1e-8;
// Steps taken between two looks at the progress; the optimisation goes on
// as one run whatever the chunks (Open Babel keeps its state between them).
constexpr int k_steps_at_once = 10;

// Open Babel's atom order is the order in which babel_molecule added the placed atoms, so this
// list pairs with out.atoms index by index.
std::vector<Vec3> positions_of(OpenBabel::OBMol& mol) {
    std::vector<Vec3> out;
    FOR_ATOMS_OF_MOL(atom, mol) {
        out.push_back(Vec3{atom->GetX(), atom->GetY(), atom->GetZ()});
    }
    return out;
}

}  // namespace

long force_field_steps(size_t atoms) {
    // The subtraction keeps 0 atoms from wrapping around. With 1500 atoms there are 1,124,250
    // pairs: 3e8 divided by that is 266.8, floored to 266 steps. With 100 atoms there are 4950
    // pairs, giving 60,606, which is clamped to 5000.
    const double pairs =
        std::max(1.0, static_cast<double>(atoms) * static_cast<double>(atoms - (atoms > 0)) / 2);
    const double allowed = std::floor(k_pair_steps / pairs);
    return static_cast<long>(std::clamp(allowed, 100.0, static_cast<double>(k_max_steps)));
}

Result<ForceFieldGeometry> force_field_geometry(const ModelView& m, Progress* progress) {
    ForceFieldGeometry out;
    for (const auto& a : m.atoms)
        if (a.position) out.atoms.push_back(a.number);
    // This check comes before anything is built, so Open Babel never sets up pair records for too
    // many atoms.
    if (out.atoms.size() > k_max_force_field_atoms)
        return Error{"the model has " + std::to_string(out.atoms.size()) +
                     " placed atoms; the force field is set up for " +
                     std::to_string(k_max_force_field_atoms) +
                     " at most, since its memory and time grow with the square of the atoms."};
    OpenBabel::OBMol mol;
    std::vector<int16_t> left_out;
    if (Status built = babel_molecule(m, mol, left_out); !built) return built.error();
    if (mol.NumAtoms() == 0) return Error{"the model has no atom with a position; nothing to compare."};
    const std::vector<Vec3> model = positions_of(mol);
    const std::string atoms = std::to_string(mol.NumAtoms()) + " atoms";

    one_openmp_thread();
    BabelSays said;
    auto set_up = [&](const char* name) -> OpenBabel::OBForceField* {
        OpenBabel::OBForceField* ff = OpenBabel::OBForceField::FindForceField(name);
        if (!ff) return nullptr;
        std::optional<Ticker> ticking;
        if (progress) {
            progress->set_what(std::string("setting up ") + name + " for " + atoms);
            ticking.emplace(*progress);
        }
        // A field that is found but cannot be set up for this molecule counts as missing, so the
        // caller tries the next one.
        return ff->Setup(mol) ? ff : nullptr;
    };
    OpenBabel::OBForceField* ff = set_up("MMFF94");
    out.force_field = "MMFF94";
    if (!ff) {
        out.mmff94_lacked = true;
        out.force_field = "UFF";
        ff = set_up("UFF");
        if (!ff) {
            // The reason comes from what Open Babel reported during both setups.
            const std::string why = said.reason();
            return Error{"neither MMFF94 nor UFF has parameters for this molecule" +
                         (why.empty() ? "." : ": " + why)};
        }
    }
    out.step_bound = force_field_steps(mol.NumAtoms());
    if (progress) progress->set_what("relaxing " + atoms + " with " + out.force_field);
    ff->ConjugateGradientsInitialize(static_cast<int>(out.step_bound), k_energy_change);
    out.converged = false;
    while (out.steps < out.step_bound) {
        // Chunks are 10 steps, or whatever remains: a bound of 266 gives 26 chunks of 10, then one
        // of 6.
        const long chunk = std::min<long>(k_steps_at_once, out.step_bound - out.steps);
        const bool more = ff->ConjugateGradientsTakeNSteps(static_cast<int>(chunk));
        out.steps += chunk;
        if (progress) progress->at(out.steps, out.step_bound);
        if (!more) {
            // If Open Babel stops on the chunk that reaches the bound, steps equal the bound and
            // converged stays false.
            out.converged = out.steps < out.step_bound;
            break;
        }
    }
    // The relaxed coordinates are copied back into mol before they are read below.
    ff->GetCoordinates(mol);
    if (progress) progress->finish();

    // The force-field positions are moved onto the model's positions, so rigid motion adds nothing
    // to the deviation.
    const Superposition s = superpose(positions_of(mol), model);
    out.positions = s.moved;
    out.rms_deviation = s.rms_deviation;
    return out;
}

}  // namespace orbi::tool
