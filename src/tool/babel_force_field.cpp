/*
 * Relaxes a model's molecule with MMFF94, or with UFF when MMFF94 cannot be set up, and then
 * superposes the relaxed positions onto the starting ones. The starting positions are read from
 * the built molecule before minimisation, so the deviation returned measures how far the force
 * field moved the atoms.
 */
#include "tool/babel_force_field.h"

#include <openbabel/forcefield.h>
#include <openbabel/mol.h>
#include <openbabel/obiter.h>

#include "tool/babel_molecule.h"
#include "tool/babel_says.h"
#include "tool/babel_threads.h"
#include "tool/superpose.h"

namespace orbi::tool {
namespace {

// Steps of conjugate gradients; small molecules converge in far fewer.
constexpr int k_steps = 5000;
// Minimisation stops once an energy step changes by less than this, unless k_steps runs out first.
constexpr double k_energy_change = 1e-8;

std::vector<Vec3> positions_of(OpenBabel::OBMol& mol) {
    std::vector<Vec3> out;
    FOR_ATOMS_OF_MOL(atom, mol) {
        out.push_back(Vec3{atom->GetX(), atom->GetY(), atom->GetZ()});
    }
    return out;
}

}  // namespace

Result<ForceFieldGeometry> force_field_geometry(const ModelView& m) {
    ForceFieldGeometry out;
    OpenBabel::OBMol mol;
    std::vector<int16_t> left_out;
    if (Status built = babel_molecule(m, mol, left_out); !built) return built.error();
    if (mol.NumAtoms() == 0) return Error{"the model has no atom with a position; nothing to compare."};
    for (const auto& a : m.atoms)
        if (a.position) out.atoms.push_back(a.number);
    const std::vector<Vec3> model = positions_of(mol);

    one_openmp_thread();
    // It is created before either set-up, so a failure can carry its reason() text.
    BabelSays said;
    OpenBabel::OBForceField* ff = OpenBabel::OBForceField::FindForceField("MMFF94");
    out.force_field = "MMFF94";
    if (!ff || !ff->Setup(mol)) {
        out.mmff94_lacked = true;
        out.force_field = "UFF";
        ff = OpenBabel::OBForceField::FindForceField("UFF");
        if (!ff || !ff->Setup(mol)) {
            const std::string why = said.reason();
            return Error{"neither MMFF94 nor UFF has parameters for this molecule" +
                         (why.empty() ? "." : ": " + why)};
        }
    }
    ff->ConjugateGradients(k_steps, k_energy_change);
    ff->GetCoordinates(mol);

    // Fits the relaxed positions onto the starting ones, atom for atom, in the order positions_of
    // reads both.
    const Superposition s = superpose(positions_of(mol), model);
    out.positions = s.moved;
    out.rms_deviation = s.rms_deviation;
    return out;
}

}  // namespace orbi::tool
