// orbitool info: the model's formula, atoms, bonds, angles, torsions, closest
// pairs, charges, SMILES and InChI, as text or JSON.
#include "orbitool/babel/babel_bridge.h"
#include "orbitool/cli.h"
#include "orbitool/cli_inputs.h"
#include "orbitool/cli_outputs.h"
#include "analysis/apparent_scale.h"
#include "analysis/atom_electrons.h"
#include "analysis/geometry_report.h"
#include "orbitool/info_report.h"
#include "common/untrusted_text.h"
#include "orbitool/standard_streams.h"
#include "orbitool/verbs.h"

namespace orbi::tool {
namespace {

// Takes text up to the first newline and strips trailing carriage returns, spaces and tabs. For
// example, "CCO \r\nmore" gives "CCO"; a tab inside the line is kept.
std::string first_line(const std::string& s) {
    std::string line = s.substr(0, s.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return line;
}

}  // namespace

VerbStatus info_verb(const Parsed& p, std::ostream& out, std::ostream& err) {
    auto store = read_model(p.positional[0], err);
    if (!store) return Fail{k_exit_input, store.error().message};
    InfoReport r;
    r.file = p.positional[0];
    r.model = model_view(*store);
    r.geometry = geometry_report(r.model);
    r.electrons = atom_electrons(*store, r.model);
    r.apparent_scale = apparent_scale(r.model, r.geometry);
    // placed is true when any atom has a position. Without one, SMILES and InChI are not asked
    // for, and a failed conversion just leaves the field as it was.
    bool placed = false;
    for (const auto& a : r.model.atoms) placed = placed || a.position.has_value();
    if (placed) {
        if (auto smi = molecule_text(r.model, "smi", false)) r.smiles = first_line(smi->text);
        if (auto inchi = molecule_text(r.model, "inchi", false)) r.inchi = first_line(inchi->text);
    }
    // The report is built as JSON under --json and as text otherwise, and goes out in one write.
    Status st = write_whole_result(out, terminal_text(p.has("--json") ? info_json(r) : info_text(r), true));
    if (!st) return write_failure(st.error());
    return Ok{};
}

}  // namespace orbi::tool
