// orbitool export: the model in a format Open Babel writes.
#include "common/cp437.h"
#include "orbitool/babel/babel_bridge.h"
#include "orbitool/cli.h"
#include "orbitool/cli_formats.h"
#include "orbitool/cli_inputs.h"
#include "orbitool/cli_outputs.h"
#include "analysis/model_view.h"
#include "orbitool/verbs.h"

namespace orbi::tool {

VerbStatus export_verb(const Parsed& p, std::ostream& out, std::ostream& err) {
    const std::string& in_path = p.positional[0];
    const std::string& out_path = p.positional[1];
    auto id = format_id(p, out_path, k_writing);
    if (!id) return id.error();
    if (auto refused = refusal_of_format(*id)) return Fail{k_exit_usage, *refused};
    auto store = read_model(in_path, err);
    if (!store) return Fail{k_exit_input, store.error().message};
    const ModelView m = model_view(*store);
    auto mol = molecule_text(m, *id);
    if (!mol) return Fail{k_exit_unusable, mol.error().message};
    if (mol->left_out.size() == m.atoms.size())
        return Fail{k_exit_unusable,
                    input_name(in_path) + " has no atom with a position; nothing to export."};
    if (!mol->left_out.empty()) {
        err << "orbitool: warning: left out the atoms that have no position:";
        for (int16_t n : mol->left_out) err << " " << cp437::to_utf8(m.atom(n)->element) << n;
        err << "\n";
    }
    // The model's texts reach the file as code page 437 glyphs (molecule_text), so even
    // on a terminal no control byte of the model's comes with them.
    return write_output(out_path, out, mol->text);
}

}  // namespace orbi::tool
