// orbitool import: a model of the first molecule in a file Open Babel reads.
#include "files/chemical_file.h"
#include "files/chemical_text.h"
#include "dos/dos.h"
#include "orbitool/babel/babel_bridge.h"
#include "orbitool/babel/babel_reader.h"
#include "orbitool/cli.h"
#include "orbitool/cli_formats.h"
#include "orbitool/cli_inputs.h"
#include "orbitool/cli_outputs.h"
#include "orbitool/import_model.h"
#include "orbitool/progress.h"
#include "common/untrusted_text.h"
#include "orbitool/standard_streams.h"
#include "orbitool/verbs.h"

namespace orbi::tool {
namespace {

// The model to its file, or whole to `out` for "-", where a text too long
// for the file is refused rather than cut, as saving to a file refuses it.
Status save_model(const FactStore& store, const std::string& out_path, std::ostream& out) {
    // A named file goes to save_chemical_file. For "-", the length check runs first, so a model
    // that would be refused leaves the standard output empty instead of half written.
    if (!is_standard_stream(out_path)) return save_chemical_file(store, out_path);
    if (auto st = check_text_lengths(store); !st) return st;
    return write_whole_result(out, fact_lines(store));
}

}  // namespace

// The steps run in this order: the reading format, a check on the output name, --scale, then
// reading and parsing the molecule, then building the model. After that come the notes on standard
// error, the stop for unrecorded bonds, and last the save. Every refusal comes before any output
// is written.
VerbStatus import_verb(const Parsed& p, std::ostream& out, std::ostream& err) {
    const std::string& in_path = p.positional[0];
    const std::string& out_path = p.positional[1];
    auto id = format_id(p, in_path, k_reading);
    if (!id) return id.error();
    // The result is always the builder's own chemical file: under a name
    // whose extension names another format it would mislead every program
    // that opens it by that name.
    if (!is_standard_stream(out_path))
        if (auto other = format_for_file_name(out_path))
            return Fail{k_exit_usage, out_path + " names the format \"" + *other +
                                          "\", but import writes ORBILANE's own model file (.DAT); name "
                                          "the output OUT.DAT, and make " +
                                          *other + " of it with orbitool export."};
    // Without --scale the model keeps its true size.
    double scale = 1;
    if (auto v = p.values.find("--scale"); v != p.values.end()) {
        auto k = real_number(v->second);
        // The accepted range is above 0 and at most 1: "0.5" and "1" pass, while "0", "-1", "1.2"
        // and text that is no number are refused.
        if (!k || *k <= 0 || *k > 1)
            return Fail{k_exit_usage,
                        "--scale takes a number above 0 and at most 1, not \"" + v->second + "\"."};
        scale = *k;
    }
    auto text = is_standard_stream(in_path) ? read_standard_input() : Dos::read_file(in_path);
    if (!text) return Fail{k_exit_input, "cannot read the molecule: " + describe(text.error())};
    // An empty input is refused here, before Open Babel's reader sees it.
    if (text->empty())
        return Fail{k_exit_input, input_name(in_path) + " is empty: there is no molecule to import."};
    ReadOptions options;
    options.gen3d = p.has("--gen3d");
    // The reader draws through this Progress, reached from options. The Progress lives until the
    // verb returns and wipes its line then.
    Progress progress = Progress::on_standard_error("the 3-D builder");
    options.progress = &progress;
    auto read = read_molecule(*text, *id, options);
    if (!read)
        return Fail{k_exit_input,
                    describe(Error{read.error().message, input_name(in_path), read.error().line})};
    auto model = import_model(read->molecule, scale);
    if (!model) return Fail{k_exit_input, input_name(in_path) + ": " + model.error().message};
    // The note tells apart positions built because --gen3d asked for them from positions built
    // because the file had none in 3-D.
    if (read->made_3d)
        err << "orbitool: note: " << terminal_text(input_name(in_path))
            << (p.has("--gen3d") ? ": the positions are Open Babel's 3-D builder's, as --gen3d asks.\n"
                                 : " has no 3-D positions; Open Babel's 3-D builder made them.\n");
    if (read->added_hydrogens > 0)
        err << "orbitool: note: added " << read->added_hydrogens
            << (read->added_hydrogens == 1 ? " hydrogen" : " hydrogens") << " that "
            << terminal_text(input_name(in_path)) << " leaves implicit.\n";
    if (read->more_molecules)
        err << "orbitool: warning: " << terminal_text(input_name(in_path))
            << " holds more than one molecule; only the first is imported.\n";
    // scale differs from 1 only when --scale was given and accepted, so at() finds the option. The
    // note repeats the user's own text, not the parsed number.
    if (scale != 1)
        err << "orbitool: note: the model is " << p.values.at("--scale")
            << " times its true size (--scale), and its file cannot say so: orbitool info, compare and the "
               "page's Measurements panel measure its lengths that many times their true ones, and say the "
               "model looks scaled where its bonds all stand that far from their typical lengths.\n";
    // Formats that carry no bond orders or charges: Open Babel's reader
    // guesses them from the distances.
    if (*id == "pdb" || *id == "ent")
        err << "orbitool: note: " << terminal_text(input_name(in_path))
            << " is a PDB file: its bond orders and charges are Open Babel's reader's guesses from the "
               "atoms' distances.\n";
    // The radical-or-ion note is given only for XYZ, the format that carries no charges.
    if (*id == "xyz" && !model->radicals.empty()) {
        std::string list;
        for (size_t k = 0; k < model->radicals.size(); ++k)
            list += (k == 0 ? "" : k + 1 == model->radicals.size() ? " and " : ", ") + model->radicals[k];
        err << "orbitool: note: " << terminal_text(input_name(in_path))
            << " is an XYZ file, which gives no charges; " << terminal_text(list)
            << (model->radicals.size() == 1 ? " keeps" : " keep")
            << " an unpaired electron: a radical, or an ion whose charge the file cannot say.\n";
    }
    for (const std::string& w : model->warnings) err << "orbitool: warning: " << terminal_text(w) << "\n";
    for (const std::string& n : model->notes) err << "orbitool: note: " << terminal_text(n) << "\n";
    // The same messages are warnings under --keep-going and errors without it.
    const bool keep_going = p.has("--keep-going");
    for (const std::string& u : model->unrecorded)
        err << "orbitool: " << (keep_going ? "warning: " : "error: ") << terminal_text(u) << "\n";
    // Without --keep-going, any unrecorded bond stops the verb before saving, so no output file or
    // stream is written.
    if (!model->unrecorded.empty() && !keep_going) {
        const size_t n = model->unrecorded.size();
        // For n = 2 the message says "2 bonds … without them"; for n = 1 it says "1 bond … without
        // it".
        return Fail{k_exit_unrecorded, input_name(in_path) + ": " + std::to_string(n) +
                                           (n == 1 ? " bond" : " bonds") +
                                           " cannot be recorded in full, so nothing is written; --keep-going "
                                           "writes the model without " +
                                           (n == 1 ? "it." : "them.")};
    }
    // The model is saved only when nothing above refused it.
    Status st = save_model(model->store, out_path, out);
    if (!st) return write_failure(st.error());
    return Ok{};
}

}  // namespace orbi::tool
