#include "orbitool/babel/babel_bridge.h"

#include <openbabel/atom.h>
#include <openbabel/bond.h>
#include <openbabel/elements.h>
#include <openbabel/mol.h>
#include <openbabel/obconversion.h>
#include <openbabel/oberror.h>
#include <openbabel/obiter.h>
#include <pthread.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#include "common/cp437.h"
#include "common/untrusted_text.h"
#include "orbitool/babel/babel_molecule.h"
#include "orbitool/babel/babel_says.h"
#include "orbitool/refused_formats.h"

namespace orbi::tool {
namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

OpenBabel::OBFormat* writable(const std::string& id) {
    BabelSays quiet;
    OpenBabel::OBFormat* f = OpenBabel::OBConversion::FindFormat(id);
    if (!f || (f->Flags() & NOTWRITABLE)) return nullptr;
    return f;
}

// Whether `format` is the format with any of these ids. Open Babel gives
// every id of a format (sdf, sd, mol, mdl) the same object.
template <class Ids>
bool is_one_of(OpenBabel::OBFormat* format, const Ids& ids) {
    for (const char* id : ids)
        if (format && OpenBabel::OBConversion::FindFormat(id) == format) return true;
    return false;
}

// Open Babel walks a molecule recursively in places: its canonical labels
// go a frame deeper for every atom along a chain, and the 8 MB a program's
// first thread has ran out at 15,000 frames, a chain of some 10,000 atoms.
// Its work runs on a thread whose stack has room for ten times the largest
// model (32,766 atoms); the pages are taken only as they are used.
constexpr size_t k_deep_stack = size_t{256} << 20;

void on_a_deep_stack(const std::function<void()>& work) {
    struct Job {
        const std::function<void()>* work;
        std::exception_ptr thrown;
    } job{&work, nullptr};
    pthread_attr_t attr;
    pthread_t thread;
    bool started = pthread_attr_init(&attr) == 0;
    if (started) {
        started = pthread_attr_setstacksize(&attr, k_deep_stack) == 0 &&
                  pthread_create(
                      &thread, &attr,
                      [](void* p) -> void* {
                          auto* j = static_cast<Job*>(p);
                          try {
                              (*j->work)();
                          } catch (...) {
                              j->thrown = std::current_exception();
                          }
                          return nullptr;
                      },
                      &job) == 0;
        pthread_attr_destroy(&attr);
    }
    // Without room for such a stack (a tight memory limit), the work runs
    // here, as deep as this thread allows.
    if (!started) return work();
    pthread_join(thread, nullptr);
    if (job.thrown) std::rethrow_exception(job.thrown);
}

// The formats that state stereo by marks only (see molecule_text).
constexpr const char* k_stereo_by_marks[] = {"smi", "can", "fix", "report"};

// Whether the molecule has anything Open Babel could find to be a stereo
// centre: an atom with three or more neighbours heavier than hydrogen, or a
// double bond. When it has none, perception would find nothing, after
// ranking every atom all the same.
bool may_hold_stereo(OpenBabel::OBMol& mol) {
    FOR_ATOMS_OF_MOL(atom, mol) {
        if (atom->GetHvyDegree() >= 3) return true;
    }
    FOR_BONDS_OF_MOL(bond, mol) {
        if (bond->GetBondOrder() >= 2) return true;
    }
    return false;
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

std::vector<std::string> listed_output_formats() {
    std::vector<std::string> ids;
    BabelSays quiet;
    OpenBabel::OBConversion conv;
    for (const std::string& line : conv.GetSupportedOutputFormat()) {
        const std::string id = line.substr(0, line.find(" -- "));
        if (can_write_format(id)) ids.push_back(id);
    }
    return ids;
}

std::optional<std::string> refusal_of_format(const std::string& id) {
    OpenBabel::OBFormat* format = writable(id);
    if (!format) return std::nullopt;
    for (const RefusedFormat& r : k_refused_formats)
        if (OpenBabel::OBConversion::FindFormat(r.id) == format)
            return "the format \"" + id + "\" is not exported: " + r.reason + ".";
    return std::nullopt;
}

Status babel_molecule(const ModelView& m, OpenBabel::OBMol& mol, std::vector<int16_t>& left_out) {
    mol.BeginModify();
    std::map<int16_t, unsigned> index;  // atom number -> Open Babel index
    for (const auto& a : m.atoms) {
        if (!a.position) {
            left_out.push_back(a.number);
            continue;
        }
        const unsigned z = OpenBabel::OBElements::GetAtomicNum(a.element.c_str());
        if (z == 0)
            return Error{"Atom " + std::to_string(a.number) + " has the unknown element \"" +
                         cp437::to_utf8(a.element) + "\"."};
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
    return Ok{};
}

Result<Molecule> molecule_text(const ModelView& m, const std::string& id, bool title) {
    OpenBabel::OBFormat* format = writable(id);
    if (!format) return Error{"Open Babel cannot write the format \"" + id + "\"."};
    if (auto refused = refusal_of_format(id)) return Error{*refused};

    Molecule out;
    OpenBabel::OBMol mol;
    Status built = babel_molecule(m, mol, out.left_out);
    if (!built) return built.error();
    mol.SetTitle(cp437::to_utf8(m.name).c_str());
    // The hydrogens are all there: Open Babel must not add implicit ones
    // when a format asks for them.
    mol.SetHydrogensAdded(true);
    // Open Babel's stereo perception ranks every atom by its graph distance
    // to every other: seconds for thousands of atoms, half a minute for ten
    // thousand, to restate what the 3-D positions already say.
    if (!is_one_of(format, k_stereo_by_marks) || !may_hold_stereo(mol)) mol.SetChiralityPerceived(true);

    OpenBabel::OBConversion conv;
    conv.SetOutFormat(format);
    if (!title) conv.AddOption("n", OpenBabel::OBConversion::OUTOPTIONS);
    std::ostringstream ss;
    BabelSays said;
    bool written = false;
    on_a_deep_stack([&] { written = conv.Write(&mol, &ss); });
    if (!written) {
        const std::string why = said.reason();
        return Error{"Open Babel could not write this model as \"" + id + "\"" +
                     (why.empty() ? "." : ": " + why)};
    }
    out.text = ss.str();
    return out;
}

}  // namespace orbi::tool
