#include "orbitool/babel/babel_reader.h"

#include <openbabel/atom.h>
#include <openbabel/bond.h>
#include <openbabel/elements.h>
#include <openbabel/mol.h>
#include <openbabel/obconversion.h>
#include <openbabel/obiter.h>
#include <openbabel/op.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "orbitool/babel/babel_says.h"
#include "orbitool/babel/babel_threads.h"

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

// The first line of `text` with a word that reads as a number but no
// finite one ("nan", "-inf", "1e999"): where a coordinate Open Babel took
// as it stands came from. 0 when there is none.
int line_of_non_finite_number(const std::string& text) {
    int line = 1;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            ++line;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        const std::string word = text.substr(i, end - i);
        char* stop = nullptr;
        const double v = std::strtod(word.c_str(), &stop);
        if (stop == word.c_str() + word.size() && !std::isfinite(v)) return line;
        i = end;
    }
    return 0;
}

// An atom whose position is no finite number would end up anywhere, or at
// the origin: refused, with the line it came from where that can be found.
std::optional<Error> non_finite_position(OpenBabel::OBMol& mol, const std::string& text) {
    FOR_ATOMS_OF_MOL(atom, mol) {
        if (std::isfinite(atom->GetX()) && std::isfinite(atom->GetY()) && std::isfinite(atom->GetZ()))
            continue;
        return Error{"atom " + std::to_string(atom->GetIdx()) + " (" +
                         OpenBabel::OBElements::GetSymbol(atom->GetAtomicNum()) +
                         ") has a coordinate that is not a finite number (nan or inf); every atom needs "
                         "a position in angstroms.",
                     "", line_of_non_finite_number(text)};
    }
    return std::nullopt;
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
        // Open Babel's reader of that name is for the output of quantum
        // chemistry programs, and asks for a report when it meets anything
        // else, such as the builder's own model files.
        if (OpenBabel::OBConversion::FindFormat("dat") == format)
            return Error{"Open Babel reads no molecule in it as \"" + id +
                         "\", which it takes for the output of a quantum chemistry program. A .DAT "
                         "model is ORBILANE's own format, which import does not read: ORBILANE opens "
                         "it, and orbitool export turns it into other formats."};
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
    if (mol.NumAtoms() + implicit > options.max_atoms)
        return too_many_with_hydrogens(mol.NumAtoms() + implicit, options);
    FOR_ATOMS_OF_MOL(atom, mol) {
        if (atom->GetAtomicNum() == 0)
            return Error{"atom " + std::to_string(atom->GetIdx()) +
                         " has no element (a dummy or query atom)."};
    }
    if (auto bad = non_finite_position(mol, text)) return *bad;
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
    if (build && mol.NumAtoms() + implicit > k_max_built_atoms)
        return Error{"with its hydrogens it has " + std::to_string(mol.NumAtoms() + implicit) +
                     " atoms; Open Babel's 3-D builder is asked for " + std::to_string(k_max_built_atoms) +
                     " at most, since its time and memory grow far faster than the atoms. Give a file "
                     "with 3-D positions (SDF, MOL2, PDB) instead."};
    const unsigned before = mol.NumAtoms();
    // Hydrogens first, so that the 3-D builder places them with the rest;
    // into a 3-D molecule Open Babel puts them where they belong.
    mol.AddHydrogens();
    out.added_hydrogens = mol.NumAtoms() - before;
    if (build) {
        OpenBabel::OBOp* gen3d = OpenBabel::OBOp::FindType("gen3d");
        bool built = false;
        if (gen3d) {
            std::optional<Ticker> ticking;
            if (options.progress) {
                options.progress->set_what("building 3-D positions for " + std::to_string(mol.NumAtoms()) +
                                           " atoms with Open Babel");
                ticking.emplace(*options.progress);
            }
            // The builder's quicker settings leave every atom at the origin
            // when a force field lacks parameters (boron); its default does not.
            built = gen3d->Do(&mol, "", nullptr, &conv);
        }
        if (options.progress) options.progress->finish();
        if (!built || (mol.NumAtoms() > 1 && all_at_one_place(mol))) {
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
