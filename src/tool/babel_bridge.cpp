#include "tool/babel_bridge.h"

#include <openbabel/atom.h>
#include <openbabel/bond.h>
#include <openbabel/elements.h>
#include <openbabel/mol.h>
#include <openbabel/obconversion.h>
#include <openbabel/oberror.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "common/cp437.h"

namespace orbi::tool {
namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Open Babel keeps a process-wide log that writes warnings to stderr on
// its own; only errors should get through, and we report those ourselves.
void quiet_babel() {
    OpenBabel::obErrorLog.SetOutputLevel(OpenBabel::obError);
}

OpenBabel::OBFormat* writable(const std::string& id) {
    quiet_babel();
    OpenBabel::OBFormat* f = OpenBabel::OBConversion::FindFormat(id);
    if (!f || (f->Flags() & NOTWRITABLE)) return nullptr;
    return f;
}

}  // namespace

std::optional<std::string> format_for_file_name(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
    std::string ext = lower(path.substr(dot + 1));
    if (ext.empty() || !writable(ext)) return std::nullopt;
    return ext;
}

bool can_write_format(const std::string& id) {
    return !id.empty() && writable(id) != nullptr;
}

Result<Molecule> molecule_text(const ModelView& m, const std::string& id, bool title) {
    OpenBabel::OBFormat* format = writable(id);
    if (!format) return Error{"Open Babel cannot write the format \"" + id + "\"."};

    Molecule out;
    OpenBabel::OBMol mol;
    mol.BeginModify();
    std::map<int16_t, unsigned> index;  // atom number -> Open Babel index
    for (const auto& a : m.atoms) {
        if (!a.position) {
            out.left_out.push_back(a.number);
            continue;
        }
        const unsigned z = OpenBabel::OBElements::GetAtomicNum(a.element.c_str());
        if (z == 0)
            return Error{"Atom " + std::to_string(a.number) + " has the unknown element \"" + a.element +
                         "\"."};
        OpenBabel::OBAtom* atom = mol.NewAtom();
        atom->SetAtomicNum(static_cast<int>(z));
        atom->SetVector(a.position->x, a.position->y, a.position->z);
        atom->SetFormalCharge(a.charge);
        // Every hydrogen the builder made is an atom of its own; nothing is
        // to be added.
        atom->SetImplicitHCount(0);
        index[a.number] = atom->GetIdx();
    }
    for (const auto& b : m.bonds) {
        auto ia = index.find(b.a), ib = index.find(b.b);
        if (ia == index.end() || ib == index.end() || b.order() == 0) continue;
        mol.AddBond(static_cast<int>(ia->second), static_cast<int>(ib->second), b.order());
    }
    mol.EndModify();
    mol.SetTitle(cp437::to_utf8(m.name).c_str());
    // The hydrogens are all there: Open Babel must not add implicit ones
    // when a format asks for them.
    mol.SetHydrogensAdded(true);

    OpenBabel::OBConversion conv;
    conv.SetOutFormat(format);
    if (!title) conv.AddOption("n", OpenBabel::OBConversion::OUTOPTIONS);
    std::ostringstream ss;
    if (!conv.Write(&mol, &ss)) return Error{"Open Babel could not write this model as \"" + id + "\"."};
    out.text = ss.str();
    return out;
}

}  // namespace orbi::tool
