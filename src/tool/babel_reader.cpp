#include "tool/babel_reader.h"

#include <openbabel/atom.h>
#include <openbabel/bond.h>
#include <openbabel/elements.h>
#include <openbabel/mol.h>
#include <openbabel/obconversion.h>
#include <openbabel/obiter.h>
#include <openbabel/op.h>

#include <cctype>

#include "tool/babel_says.h"
#include "tool/babel_threads.h"

namespace orbi::tool {
namespace {

OpenBabel::OBFormat* readable(const std::string& id) {
    BabelSays quiet;
    OpenBabel::OBFormat* f = OpenBabel::OBConversion::FindFormat(id);
    if (!f || (f->Flags() & NOTREADABLE)) return nullptr;
    return f;
}

bool flat(OpenBabel::OBMol& mol) {
    FOR_ATOMS_OF_MOL(atom, mol) {
        if (atom->GetZ() != 0) return false;
    }
    return true;
}

bool all_at_one_place(OpenBabel::OBMol& mol) {
    const OpenBabel::vector3 first = mol.GetAtom(1)->GetVector();
    FOR_ATOMS_OF_MOL(atom, mol) {
        if (atom->GetVector().distSq(first) > 1e-6) return false;
    }
    return true;
}

Error too_many_with_hydrogens(size_t atoms, const ReadOptions& options) {
    return Error{"with its hydrogens it has " + std::to_string(atoms) + " atoms; a model holds " +
                 std::to_string(options.max_atoms) + " atoms at most."};
}

}  // namespace

std::optional<std::string> readable_format_for_file_name(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext.empty() || !readable(ext)) return std::nullopt;
    return ext;
}

bool can_read_format(const std::string& id) {
    return !id.empty() && readable(id) != nullptr;
}

Result<ReadMolecule> read_molecule(const std::string& text, const std::string& id,
                                   const ReadOptions& options) {
    OpenBabel::OBFormat* format = readable(id);
    if (!format) return Error{"Open Babel cannot read the format \"" + id + "\"."};
    BabelSays said;
    OpenBabel::OBConversion conv;
    conv.SetInFormat(format);
    OpenBabel::OBMol mol;
    if (!conv.ReadString(&mol, text) || mol.NumAtoms() == 0) {
        const std::string why = said.reason();
        return Error{"Open Babel reads no molecule in it as \"" + id + "\"" +
                     (why.empty() ? "." : ": " + why)};
    }
    if (mol.NumAtoms() > options.max_atoms)
        return Error{"it has " + std::to_string(mol.NumAtoms()) + " atoms; a model holds " +
                     std::to_string(options.max_atoms) + " atoms at most."};
    // The hydrogens to be added count now, before they are added or any
    // position is built for them.
    size_t implicit = 0;
    FOR_ATOMS_OF_MOL(atom, mol) {
        implicit += atom->GetImplicitHCount();
    }
    if (mol.NumAtoms() + implicit > options.max_atoms) return too_many_with_hydrogens(mol.NumAtoms() + implicit, options);
    FOR_ATOMS_OF_MOL(atom, mol) {
        if (atom->GetAtomicNum() == 0)
            return Error{"atom " + std::to_string(atom->GetIdx()) +
                         " has no element (a dummy or query atom)."};
    }
    ReadMolecule out;
    {
        // Only the first molecule becomes the model; the user is told when
        // the file holds more, so that none goes missing unnoticed. What
        // Open Babel says of the next one stays out of any later failure.
        BabelSays quiet;
        OpenBabel::OBMol next;
        out.more_molecules = conv.Read(&next) && next.NumAtoms() > 0;
    }

    one_openmp_thread();
    const bool build = options.gen3d || (mol.GetDimension() != 3 && flat(mol));
    const unsigned before = mol.NumAtoms();
    // Hydrogens first, so that the 3-D builder places them with the rest;
    // into a 3-D molecule Open Babel puts them where they belong.
    mol.AddHydrogens();
    out.added_hydrogens = mol.NumAtoms() - before;
    if (build) {
        OpenBabel::OBOp* gen3d = OpenBabel::OBOp::FindType("gen3d");
        // The builder's quicker settings leave every atom at the origin
        // when a force field lacks parameters (boron); its default does not.
        if (!gen3d || !gen3d->Do(&mol, "", nullptr, &conv) || (mol.NumAtoms() > 1 && all_at_one_place(mol))) {
            const std::string why = said.reason();
            return Error{"Open Babel's 3-D builder made no positions for it" +
                         (why.empty() ? "." : ": " + why)};
        }
        out.made_3d = true;
    }
    if (mol.NumAtoms() > options.max_atoms) return too_many_with_hydrogens(mol.NumAtoms(), options);

    ImportedMolecule& m = out.molecule;
    m.title = mol.GetTitle();
    FOR_ATOMS_OF_MOL(atom, mol) {
        m.atoms.push_back(ImportedAtom{OpenBabel::OBElements::GetSymbol(atom->GetAtomicNum()),
                                       Vec3{atom->GetX(), atom->GetY(), atom->GetZ()},
                                       atom->GetFormalCharge()});
    }
    FOR_BONDS_OF_MOL(bond, mol) {
        m.bonds.push_back(ImportedBond{bond->GetBeginAtomIdx() - 1, bond->GetEndAtomIdx() - 1,
                                       static_cast<int>(bond->GetBondOrder())});
    }
    return out;
}

}  // namespace orbi::tool
