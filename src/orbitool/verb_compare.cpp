// orbitool compare: the model's bond lengths and angles beside those of the
// force field's optimised copy.
#include <cstdio>

#include "files/chemical_file.h"
#include "orbitool/babel/babel_force_field.h"
#include "orbitool/cli.h"
#include "orbitool/cli_inputs.h"
#include "orbitool/cli_outputs.h"
#include "orbitool/force_field_compare.h"
#include "analysis/apparent_scale.h"
#include "analysis/atom_electrons.h"
#include "analysis/geometry_report.h"
#include "analysis/lost_bonds.h"
#include "analysis/model_view.h"
#include "orbitool/progress.h"
#include "common/untrusted_text.h"
#include "orbitool/standard_streams.h"
#include "orbitool/verbs.h"

namespace orbi::tool {
namespace {

// Three decimals and the ångström sign, so 1.5 gives "1.500 Å"; the 32-byte buffer takes any such
// value of a sensible size.
std::string fixed_angstroms(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f \u00C5", v);
    return buf;
}

}  // namespace

// Checks --write before any reading, then reads the model and refuses one whose force-field copy
// would be another molecule. It then notes an apparent scale, optimises, saves the optimised copy
// when --write names a file, and only then writes the report. A failure at any step returns before
// the later steps run.
VerbStatus compare_verb(const Parsed& p, std::ostream& out, std::ostream& err) {
    const auto write = p.values.find("--write");
    if (write != p.values.end() && is_standard_stream(write->second))
        return Fail{k_exit_usage, "--write takes a file name: the standard output carries the report."};
    auto store = read_model(p.positional[0], err);
    if (!store) return Fail{k_exit_input, store.error().message};
    const ModelView m = model_view(*store);
    // The force field would take two radicals where the molecule has a bond.
    if (const auto lost = lost_bonds(*store, m, atom_electrons(*store, m)); !lost.empty()) {
        std::string pairs;
        // Pairs are joined with ", ", and each ends with its distance in brackets, for example
        // "(1.540 Å)".
        for (const LostBond& b : lost)
            pairs += (pairs.empty() ? "" : ", ") + atom_label(m, b.a) + " and " + atom_label(m, b.b) + " (" +
                     fixed_angstroms(b.distance) + ")";
        // The count reads "a bond" for one and "2 bonds" for two; this is an unusable model, not
        // an input error.
        return Fail{k_exit_unusable,
                    input_name(p.positional[0]) + ": the model has lost " +
                        (lost.size() == 1 ? std::string("a bond") : std::to_string(lost.size()) + " bonds") +
                        ", so the force field would optimise another molecule; nothing is compared. Atoms "
                        "placed at bonding distance, each with an electron in no bond, and not bonded: " +
                        pairs + "."};
    }
    // Only a note on standard error: a model that looks scaled is still compared.
    if (const auto scale = apparent_scale(m, geometry_report(m, 0)))
        err << "orbitool: note: " << scale_warning(*scale)
            << " The force field pulls every bond to its true length.\n";
    // The progress object lives until the verb returns, so the destructor wipes its line on every
    // return path after this point.
    Progress progress = Progress::on_standard_error("the force field");
    auto geometry = force_field_geometry(m, &progress);
    if (!geometry)
        return Fail{k_exit_unusable, input_name(p.positional[0]) + ": " + geometry.error().message};
    // The optimised copy is saved before the report is written, so a failed save ends the verb
    // with nothing on the output.
    if (write != p.values.end()) {
        auto moved = with_force_field_positions(*store, *geometry);
        if (!moved) return Fail{k_exit_unusable, moved.error().message};
        Status st = save_chemical_file(*moved, write->second);
        if (!st) return write_failure(st.error());
    }
    const Comparison c = compare_geometries(input_name(p.positional[0]), m, *geometry);
    Status st = write_whole_result(
        out, terminal_text(p.has("--json") ? comparison_json(c) : comparison_text(c), true));
    if (!st) return write_failure(st.error());
    return Ok{};
}

}  // namespace orbi::tool
