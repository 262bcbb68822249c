/*
 * Runs the orbitool command line: run_orbitool picks the verb from the first argument, and each
 * verb function parses the rest with parse into a Parsed, validates its options and output target,
 * then reads its input and writes its result. Checks that need no input come before any reading,
 * so a bad command line never consumes the standard input. Model files are read through
 * read_model, and whole results reach a file or the standard output through write_output or
 * write_whole_result. A verb that fails fills the shared Fail and returns its status; run_orbitool
 * then prints the message on the error stream and turns any exception into a failure status.
 */
#include "tool/cli.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <map>
#include <new>
#include <optional>

#include "common/cp437.h"
#include "common/source_place.h"
#include "files/atomic_file.h"
#include "files/chemical_file.h"
#include "files/chemical_text.h"
#include "files/model_repair.h"
#include "files/output_files.h"
#include "platform/dos.h"
#include "store/setting_names.h"
#include "tool/babel_bridge.h"
#include "tool/babel_force_field.h"
#include "tool/babel_reader.h"
#include "tool/broken_pipe.h"
#include "tool/force_field_compare.h"
#include "tool/import_model.h"
#include "tool/info_report.h"
#include "tool/model_picture.h"
#include "tool/printed_page.h"
#include "tool/progress.h"
#include "tool/safe_text.h"
#include "tool/standard_streams.h"
#include "tool/worksheet_drawing.h"

namespace orbi::tool {
namespace {

// Printed to the error stream when no verb is given, and to the output for --help, -h or help.
const char* const k_usage =
    "usage: orbitool VERB ARGUMENTS...\n"
    "\n"
    "A command-line companion for the models ORBILANE saves (*.DAT).\n"
    "\n"
    "  export MODEL.DAT OUT [--format NAME]   the model as MOL, SDF, XYZ, PDB, CML, Mol2, ...\n"
    "  info MODEL.DAT [--json]                formula, bonds, angles, torsions, charges, SMILES\n"
    "  render MODEL.DAT OUT.png [options]     the View picture as a PNG\n"
    "  page PRINTER-FILE OUT.png [--strip]    the printed page of a Print stream\n"
    "  import IN OUT.DAT [options]            a molecule from any format Open Babel reads\n"
    "  compare MODEL.DAT [--json] [--write OUT.DAT]\n"
    "                                         bond lengths and angles beside MMFF94's\n"
    "\n"
    "  A file name \"-\" is the standard input or output (\"./-\" is a file named -).\n"
    "\n"
    "  orbitool VERB --help   tells more about a verb\n"
    "  orbitool --version     the version\n"
    "\n"
    "Exit status: 0 done, 1 nothing to make from the model (for compare also a\n"
    "model too large for the force field), 2 bad command line, 3 input missing or\n"
    "invalid (for import also a molecule too large for the model or for the 3-D\n"
    "builder), 4 output not written (a file, or the standard output closed or\n"
    "full), 5 not enough memory or another failure that stopped the run, 6 (import)\n"
    "a bond the model cannot record, which standard error names; nothing written.\n"
    "\n"
    "Work that runs past a second or two (the 3-D builder, the force field) shows\n"
    "on standard error what it does and how far it is, when that is a terminal.\n";

const char* const k_export_usage =
    "usage: orbitool export MODEL.DAT OUT [--format NAME]\n"
    "\n"
    "Writes the model in the format named by OUT's extension (mol, sdf, xyz, pdb,\n"
    "cml, mol2, or any other that Open Babel writes), or by --format NAME (an Open\n"
    "Babel format id such as smi, can, inchi, inchikey). A few that Open Babel\n"
    "lists are refused, with the reason: flat drawings (png, svg; orbitool render\n"
    "draws the model), reactions, grids, and formats that need data a model lacks.\n"
    "Positions are in angstroms (1300 model units each). A bond's order is the\n"
    "number of sigma and pi lobe pairs between its atoms; an ionic pair gives its\n"
    "atoms their charges and no bond. The chemical name is the title. Atoms that\n"
    "have no position are left out, with a warning naming them.\n"
    "MODEL.DAT \"-\" reads the model from the standard input; OUT \"-\" writes to the\n"
    "standard output, in the format --format names, since there is no extension.\n";

const char* const k_info_usage =
    "usage: orbitool info MODEL.DAT [--json]\n"
    "\n"
    "Prints the formula, the atoms with positions in angstroms, the bonds with\n"
    "orders and lengths, the bond angles at each atom, the torsions about each\n"
    "sigma bond between heavy atoms, the ten closest pairs of atoms that are not\n"
    "bonded, the charges, and SMILES and InChI. --json prints the same as JSON.\n"
    "MODEL.DAT \"-\" reads the model from the standard input.\n";

const char* const k_render_usage =
    "usage: orbitool render MODEL.DAT OUT.png [--face Fnt|Top|Rht|Lft|Bot|Bak] [--mode N]\n"
    "       [--scale K] [--white] [--labels] [--crop] [--grid] [--numbers] [--expand]\n"
    "       [--bond-lines] [--color-scale]\n"
    "\n"
    "Draws the model as ORBILANE's View shows it right after reading the file, by\n"
    "the same drawing code, without a window.\n"
    "  --mode N     display-mode menu row 1..13 of ORBILANE's start-up dialog\n"
    "               (default 12, VGA 640 x 480 in 16 colours)\n"
    "  --face F     the face to draw (default: the one saved with the model)\n"
    "  --scale K    K times the size, K from 1 to 16 (default 1): every pixel a\n"
    "               K x K block, or with --white, --labels or --crop the atoms and\n"
    "               bond lines drawn smooth at that size\n"
    "  --white      for a worksheet: a white background, each atom outlined in\n"
    "               black, the texts dark\n"
    "  --labels     each atom's symbol beside it; with --numbers its number too\n"
    "               (\"C1\"), and --numbers then sets no Setup option; an atom\n"
    "               hidden behind another is labelled beside that one, with a\n"
    "               line to its centre\n"
    "  --crop       only the model (atoms, bond lines, labels) with a margin of\n"
    "               16 pixels a scale around it, without the screen around it\n"
    "  --grid --numbers --expand --bond-lines --color-scale\n"
    "               the Setup options; when any is given they replace the options\n"
    "               saved with the model, otherwise those are used\n"
    "MODEL.DAT \"-\" reads the model from the standard input; OUT.png \"-\" writes the\n"
    "picture to the standard output (not to a terminal).\n";

const char* const k_page_usage =
    "usage: orbitool page PRINTER-FILE OUT.png [--strip]\n"
    "\n"
    "Shows what a dot-matrix printer puts on paper for the bytes Print sends\n"
    "(LPT1.PRN by default): the bit images at their own densities, the lines fed\n"
    "as the stream sets them, on 8.5 x 11 inch sheets at 360 dots per inch.\n"
    "Sheet 1 goes to OUT.png, sheet N to OUT-N.png, all of them or none: the old\n"
    "files stay as they were unless every sheet is written. --strip makes one tall\n"
    "picture of all the paper used instead. A stream may use 20 sheets at most.\n"
    "PRINTER-FILE \"-\" reads the stream from the standard input. OUT.png \"-\" writes\n"
    "the one picture to the standard output (not to a terminal): the sheet of a\n"
    "stream that fills one, or with --strip the strip.\n";

const char* const k_import_usage =
    "usage: orbitool import IN OUT.DAT [--format NAME] [--gen3d] [--scale K]\n"
    "                       [--keep-going]\n"
    "\n"
    "Makes a model ORBILANE reads, draws, prints and saves, and ROTASKOP spins, of\n"
    "the first molecule in IN, in the format named by IN's extension (sdf, mol,\n"
    "mol2, pdb, xyz, cml, smi, ...) or by --format NAME (an Open Babel format id).\n"
    "Each atom gets what the Atom command gives its element, and its place in the\n"
    "file: 1300 model units per angstrom, the model centred. An atom with two\n"
    "neighbours or more is hybridized by its steric number (neighbours plus lone\n"
    "pairs, the charge counted): sp, sp2, sp3, dsp3, d2sp3 or sp3d2, as its\n"
    "element's Hybrid List offers it (a warning names the atoms left plain).\n"
    "Charged atoms become ions. Each bond is recorded as the Bond command records\n"
    "it, a sigma pair and a pi pair for each further order, the records of all\n"
    "bonds chosen together, each pair Shared where the electrons allow, else\n"
    "Dative, else Anti-Bond (a note names every bond with a Dative or Anti-Bond\n"
    "pair). A bond or pi pair no free records can carry is named, and nothing is\n"
    "written (status 6) unless --keep-going writes the model without it. Ions\n"
    "without bonds are paired, nearest first, up to 4 angstroms apart. No atom is\n"
    "moved.\n"
    "  --gen3d      positions from Open Babel's 3-D builder; the default for a\n"
    "               molecule without them (SMILES, a flat drawing: every Z is 0)\n"
    "  --scale K    K times the model units per angstrom, 0 < K <= 1, for a molecule\n"
    "               too large for the model's coordinates (-32768 to 32767)\n"
    "  --keep-going writes the model without the bonds it cannot record\n"
    "Hydrogens the file leaves implicit are added as atoms. A model holds 32,766\n"
    "atoms at most, hydrogens included (atoms 1 to 32,766, all that a saved file\n"
    "gives back); the 3-D builder is asked for 1,000 at most, since its time and\n"
    "memory grow far faster than the atoms: a larger molecule needs a file with\n"
    "3-D positions. Both are refused before any work is done. A coordinate that is\n"
    "not a finite number (nan, inf) is refused with its line. OUT.DAT is always\n"
    "ORBILANE's own model file: a name whose extension names another format\n"
    "(out.sdf) is refused; orbitool export makes the other formats. IN \"-\" reads\n"
    "the standard input (give --format); OUT.DAT \"-\" writes the model to the\n"
    "standard output.\n";

const char* const k_compare_usage =
    "usage: orbitool compare MODEL.DAT [--json] [--write OUT.DAT]\n"
    "\n"
    "Optimises a copy of the model's molecule with Open Babel's MMFF94 force field\n"
    "(UFF when MMFF94 has no parameters for it, and says so), starting from the\n"
    "model's positions, and lists each bond length and each bond angle of the\n"
    "model beside the force field's and their difference (model minus force\n"
    "field), the largest differences first, with the RMS deviation of the two sets\n"
    "of atoms after superposition. --json prints the same as JSON.\n"
    "  --write OUT.DAT   also saves the model with the force field's positions,\n"
    "                    turned onto the model's, and every other fact as it was,\n"
    "                    so ROTASKOP can spin both\n"
    "The force field keeps a record for every pair of atoms, so its memory and\n"
    "time grow with their square: a model of more than 1,500 placed atoms is\n"
    "refused (status 1), and the steps are bounded: 5,000 for up to 346 atoms,\n"
    "fewer above, so that steps times pairs of atoms stay within 300 million (741\n"
    "steps at 900 atoms, 266 at 1,500; about a minute at the most). A run stopped\n"
    "by that bound says so (\"Steps:\"; in JSON \"converged\": false and \"steps\").\n"
    "MODEL.DAT \"-\" reads the model from the standard input.\n";

// A verb's failure: status becomes the run's exit status, and message is printed after "orbitool:
// " on the error stream.
struct Fail {
    int status;
    std::string message;
};

// The verb's arguments split into positional ones and options; `flags`
// take no value, `valued` one.
struct Parsed {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;
    std::vector<std::string> flags;
    bool help = false;
    // Linear search over the flags in the order they were given; a flag repeated on the command
    // line is stored twice, which has no further effect.
    bool has(const std::string& f) const {
        for (const auto& x : flags)
            if (x == f) return true;
        return false;
    }
};

// Sorts args into help, known flags, valued options and positional names; for example, export with
// three names fails with "export takes 2 file names, 3 given". A valued option takes the next
// argument even if that begins with '-', and a repeated one keeps its last value. A lone "-"
// counts as positional because only longer arguments starting with '-' are taken as options. An
// unknown option fails even when --help came earlier; --help alone skips the positional count
// check.
std::optional<Fail> parse(const std::string& verb, const std::vector<std::string>& args,
                          const std::vector<std::string>& flags, const std::vector<std::string>& valued,
                          size_t positional_count, Parsed& p) {
    auto in = [](const std::vector<std::string>& v, const std::string& s) {
        for (const auto& x : v)
            if (x == s) return true;
        return false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            p.help = true;
        } else if (in(flags, a)) {
            p.flags.push_back(a);
        } else if (in(valued, a)) {
            if (i + 1 >= args.size()) return Fail{k_exit_usage, a + " needs a value."};
            p.values[a] = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return Fail{k_exit_usage,
                        "unknown option " + a + " for " + verb + " (see orbitool " + verb + " --help)."};
        } else {
            p.positional.push_back(a);
        }
    }
    // With help requested, a wrong number of file names is not an error, so "orbitool render
    // --help" works without any arguments.
    if (p.help) return std::nullopt;
    if (p.positional.size() != positional_count)
        return Fail{k_exit_usage, verb + " takes " + std::to_string(positional_count) + " file name" +
                                      (positional_count == 1 ? "" : "s") + ", " +
                                      std::to_string(p.positional.size()) + " given (see orbitool " + verb +
                                      " --help)."};
    return std::nullopt;
}

// Prefixes the error's place only when it names a file, so errors with no file show just their
// message.
std::string describe(const Error& e) {
    std::string where;
    if (!e.file.empty()) where = short_place({e.file, e.line}) + ": ";
    return where + e.message;
}

// The name messages give an input named on the command line.
std::string input_name(const std::string& path) {
    // The standard stream gets its fixed name in messages, so "-" never appears as if it were a
    // file name.
    return is_standard_stream(path) ? k_standard_input_name : path;
}

// Whether a person reads `out`, who would get the bytes of a picture as
// escape sequences. Only the program's own standard output can be one.
bool shown_on_terminal(const std::ostream& out) {
    // Compares the stream object itself, so any stream other than std::cout, such as a string
    // stream, is never treated as a terminal.
    return &out == &std::cout && ::isatty(STDOUT_FILENO) == 1;
}

// Bytes of a PNG would reach the terminal as escape sequences; checked
// before any input is read.
std::optional<Fail> no_picture_on_terminal(const std::string& out_path, const std::ostream& out) {
    if (!is_standard_stream(out_path) || !shown_on_terminal(out)) return std::nullopt;
    return Fail{k_exit_usage,
                "the standard output is a terminal, which cannot show a PNG picture; send it to a file or "
                "a pipe (> out.png), or name the output file instead of -."};
}

// A named path is read as a file; "-" reads the whole standard input and parses it as model text
// under the standard input's name.
Result<ModelFile> model_file(const std::string& path) {
    if (!is_standard_stream(path)) return read_model_file(path);
    auto text = read_standard_input();
    if (!text) return text.error();
    return read_model_text(*text, k_standard_input_name);
}

// The model as ORBILANE would load it: a file with states no command
// leaves behind is used repaired, and `err` is told so, as ORBILANE's
// pop-up tells its user.
Result<FactStore> read_model(const std::string& path, std::ostream& err) {
    auto file = model_file(path);
    if (!file) return Error{"cannot read the model: " + describe(file.error())};
    // Repairs do not stop the run: one warning summarises them, placed at the first repaired line
    // of the input.
    if (file->repairs.count > 0)
        err << "orbitool: warning: "
            << terminal_text(
                   describe(Error{repair_summary(file->repairs), input_name(path), file->repairs.first_line}))
            << "\n";
    return std::move(file->facts);
}

// Accepts only 1 to 6 decimal digits with no sign, so the value stays at most 999999 and cannot
// overflow an int; "007" gives 7, while "" and "+3" give nothing.
std::optional<int> whole_number(const std::string& s) {
    if (s.empty() || s.size() > 6) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// A whole result to its file, or to `out` for "-".
Status write_output(const std::string& path, std::ostream& out, const std::string& bytes) {
    // A file is written atomically through write_file_atomically; "-" sends the whole result to
    // `out` in one call.
    Status st =
        is_standard_stream(path) ? write_whole_result(out, bytes) : write_file_atomically(path, bytes);
    if (!st) return Error{"cannot write the output: " + describe(st.error())};
    return Ok{};
}

// Which way a verb uses an Open Babel format: the words its messages take
// and what Open Babel is asked.
struct FormatUse {
    // Verb form used in messages, as in "Open Babel cannot read the format".
    const char* does;    // "read", "write"
    const char* stream;  // the standard stream "-" stands for: "input", "output"
    // Asked whether Open Babel can handle a format id given with --format.
    bool (*can)(const std::string& id);
    // Gives the format id implied by a file name's extension, or nothing if there is none.
    std::optional<std::string> (*by_name)(const std::string& path);
};
// Used by import, whose format names the input.
const FormatUse k_reading{"read", "input", can_read_format, readable_format_for_file_name};
// Used by export, whose format names the output.
const FormatUse k_writing{"write", "output", can_write_format, format_for_file_name};

// Puts into `id` the format --format names, or else the one named by the
// extension of `path`, the file read or written in that format. Checked
// before any input is read.
std::optional<Fail> format_id(const Parsed& p, const std::string& path, const FormatUse& use,
                              std::string& id) {
    // --format wins over the extension; "-" has no extension, so it needs --format, as in "export
    // a.DAT - --format smi".
    const std::string does = use.does;
    if (auto f = p.values.find("--format"); f != p.values.end()) {
        if (!use.can(f->second))
            return Fail{k_exit_usage, "Open Babel cannot " + does + " the format \"" + f->second + "\"."};
        id = f->second;
    } else if (is_standard_stream(path)) {
        return Fail{k_exit_usage, "the standard " + std::string(use.stream) +
                                      " has no extension to tell the format; add --format NAME "
                                      "(sdf, mol, xyz, pdb, cml, mol2, smi, ...)."};
    } else {
        auto by_ext = use.by_name(path);
        if (!by_ext)
            return Fail{k_exit_usage, "cannot tell a format Open Babel " + does + "s from the name " + path +
                                          "; give one with --format NAME."};
        id = *by_ext;
    }
    return std::nullopt;
}

// Order: parse, format, refusal, then reading, so a usage error never consumes the standard input.
// Each "return fail = ..., status" stores the failure and returns its status.
int export_verb(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Fail& fail) {
    Parsed p;
    if (auto f = parse("export", args, {}, {"--format"}, 2, p)) return fail = *f, f->status;
    if (p.help) return out << k_export_usage, k_exit_ok;
    const std::string& in_path = p.positional[0];
    const std::string& out_path = p.positional[1];
    std::string id;
    if (auto f = format_id(p, out_path, k_writing, id)) return fail = *f, f->status;
    // A format Open Babel can write may still be refused here, with the reason as the message.
    if (auto refused = refusal_of_format(id)) return fail = {k_exit_usage, *refused}, fail.status;
    auto store = read_model(in_path, err);
    if (!store) return fail = {k_exit_input, store.error().message}, fail.status;
    const ModelView m = model_view(*store);
    auto mol = molecule_text(m, id);
    if (!mol) return fail = {k_exit_unusable, mol.error().message}, fail.status;
    // Also taken when the model has no atoms at all, since an empty left_out then matches the atom
    // count of zero.
    if (mol->left_out.size() == m.atoms.size())
        return fail = {k_exit_unusable,
                       input_name(in_path) + " has no atom with a position; nothing to export."},
               fail.status;
    if (!mol->left_out.empty()) {
        err << "orbitool: warning: left out the atoms that have no position:";
        // Each atom is named by its element symbol followed by its number, for example " C3",
        // converted from code page 437 to UTF-8.
        for (int16_t n : mol->left_out) err << " " << cp437::to_utf8(m.atom(n)->element) << n;
        err << "\n";
    }
    // The model's texts reach the file as code page 437 glyphs (molecule_text), so even
    // on a terminal no control byte of the model's comes with them.
    Status st = write_output(out_path, out, mol->text);
    if (!st) return fail = {k_exit_output, st.error().message}, fail.status;
    return k_exit_ok;
}

// Keeps the text before the first newline, trimmed of trailing CR, space and tab; "CCO \r\nnext"
// gives "CCO".
std::string first_line(const std::string& s) {
    std::string line = s.substr(0, s.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return line;
}

// SMILES and InChI are requested only when some atom has a position; if their conversion fails,
// the report simply leaves them empty.
int info_verb(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Fail& fail) {
    Parsed p;
    if (auto f = parse("info", args, {"--json"}, {}, 1, p)) return fail = *f, f->status;
    if (p.help) return out << k_info_usage, k_exit_ok;
    auto store = read_model(p.positional[0], err);
    if (!store) return fail = {k_exit_input, store.error().message}, fail.status;
    InfoReport r;
    r.file = p.positional[0];
    r.model = model_view(*store);
    r.geometry = geometry_report(r.model);
    bool placed = false;
    for (const auto& a : r.model.atoms) placed = placed || a.position.has_value();
    if (placed) {
        // Only the first line of Open Babel's output is kept, so each of these fields holds a
        // single line.
        if (auto smi = molecule_text(r.model, "smi", false)) r.smiles = first_line(smi->text);
        if (auto inchi = molecule_text(r.model, "inchi", false)) r.inchi = first_line(inchi->text);
    }
    Status st = write_whole_result(out, terminal_text(p.has("--json") ? info_json(r) : info_text(r), true));
    if (!st) return fail = {k_exit_output, "cannot write the output: " + describe(st.error())}, fail.status;
    return k_exit_ok;
}

// The terminal check comes right after parsing, before the options are validated and before any
// input is read.
int render_verb(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Fail& fail) {
    Parsed p;
    const std::vector<std::string> option_flags{"--grid",        "--numbers", "--expand", "--bond-lines",
                                                "--color-scale", "--white",   "--labels", "--crop"};
    if (auto f = parse("render", args, option_flags, {"--face", "--mode", "--scale"}, 2, p))
        return fail = *f, f->status;
    if (p.help) return out << k_render_usage, k_exit_ok;
    if (auto f = no_picture_on_terminal(p.positional[1], out)) return fail = *f, f->status;
    PictureOptions opt;
    WorksheetStyle style;
    style.white = p.has("--white");
    style.labels = p.has("--labels");
    // --numbers numbers the labels only together with --labels; without it, --numbers sets the
    // Setup option instead (see setup_flag).
    style.numbers = style.labels && p.has("--numbers");
    style.crop = p.has("--crop");
    if (auto v = p.values.find("--mode"); v != p.values.end()) {
        auto n = whole_number(v->second);
        if (!n || *n < 1 || *n > 13)
            return fail = {k_exit_usage, "--mode takes a menu row from 1 to 13, not \"" + v->second + "\"."},
                   fail.status;
        opt.mode_row = *n;
    }
    if (auto v = p.values.find("--scale"); v != p.values.end()) {
        auto n = whole_number(v->second);
        if (!n || *n < 1 || *n > 16)
            return fail = {k_exit_usage,
                           "--scale takes a whole number from 1 to 16, not \"" + v->second + "\"."},
                   fail.status;
        style.scale = *n;
    }
    if (auto v = p.values.find("--face"); v != p.values.end()) {
        if (!is_face_name(v->second))
            return fail = {k_exit_usage,
                           "--face takes Fnt, Top, Rht, Lft, Bot or Bak, not \"" + v->second + "\"."},
                   fail.status;
        opt.face = v->second;
    }
    // For example, "--labels --numbers" sets no Setup bit, while "--numbers" alone sets
    // k_option_number_atoms.
    const bool setup_flag = p.has("--grid") || (p.has("--numbers") && !style.labels) || p.has("--expand") ||
                            p.has("--bond-lines") || p.has("--color-scale");
    // option_bits is set only when a Setup flag was given; otherwise it keeps its default in
    // PictureOptions and the options saved with the model are used.
    if (setup_flag) {
        int16_t bits = 0;
        if (p.has("--grid")) bits |= k_option_grid;
        if (p.has("--numbers") && !style.labels) bits |= k_option_number_atoms;
        if (p.has("--expand")) bits |= k_option_expand_view;
        if (p.has("--bond-lines")) bits |= k_option_bond_lines;
        if (p.has("--color-scale")) bits |= k_option_colour_scale;
        opt.option_bits = bits;
    }
    auto store = read_model(p.positional[0], err);
    if (!store) return fail = {k_exit_input, store.error().message}, fail.status;
    // The builder's own picture, enlarged by whole pixels, unless it is
    // wanted for a worksheet.
    const bool worksheet = style.white || style.labels || style.crop;
    // Without worksheet flags, the picture is drawn at scale 1 and enlarged into K x K blocks;
    // --scale 3 turns each pixel into 3x3. Worksheet styles draw at scale K directly, with blocks
    // of 1.
    const int blocks = worksheet ? 1 : style.scale;
    if (!worksheet) style.scale = 1;
    auto picture = worksheet_drawing(std::move(*store), opt, style);
    if (!picture) return fail = {k_exit_unusable, picture.error().message}, fail.status;
    auto png = encode_png(scaled(*picture, blocks));
    if (!png) return fail = {k_exit_unusable, png.error().message}, fail.status;
    Status st = write_output(p.positional[1], out, *png);
    if (!st) return fail = {k_exit_output, st.error().message}, fail.status;
    return k_exit_ok;
}

// OUT.png for sheet 1, OUT-N.png for sheet N.
std::string sheet_name(const std::string& path, size_t sheet) {
    if (sheet == 1) return path;
    const size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
    return path.substr(0, dot) + "-" + std::to_string(sheet) + path.substr(dot);
}

// Refuses an empty printer file, since nothing was printed. Standard output takes exactly one
// picture; named output goes through OutputFiles so the sheets are replaced all together.
int page_verb(const std::vector<std::string>& args, std::ostream& out, Fail& fail) {
    Parsed p;
    if (auto f = parse("page", args, {"--strip"}, {}, 2, p)) return fail = *f, f->status;
    if (p.help) return out << k_page_usage, k_exit_ok;
    const std::string& in_path = p.positional[0];
    const std::string& out_path = p.positional[1];
    if (auto f = no_picture_on_terminal(out_path, out)) return fail = *f, f->status;
    auto bytes = is_standard_stream(in_path) ? read_standard_input() : Dos::read_file(in_path);
    if (!bytes)
        return fail = {k_exit_input, "cannot read the printer file: " + describe(bytes.error())}, fail.status;
    if (bytes->empty())
        return fail = {k_exit_input, input_name(in_path) + " is empty: nothing was printed."}, fail.status;
    auto pages = printed_pages(*bytes, p.has("--strip"));
    if (!pages) return fail = {k_exit_input, input_name(in_path) + ": " + pages.error().message}, fail.status;
    if (is_standard_stream(out_path)) {
        // One picture is all a stream can carry: the sheets of a longer
        // printout have no names to go to.
        const size_t n = pages->pages().size();
        if (n != 1)
            return fail = {k_exit_usage, "the stream fills " + std::to_string(n) +
                                             " sheets and the standard output takes one picture; add --strip "
                                             "for one picture of all the paper used, or name an output file "
                                             "for a file per sheet."},
                   fail.status;
        std::string png;
        // Collects the PNG pieces in memory; the sink always accepts, so a failure here comes from
        // building the picture, not from writing it.
        Status made = pages->write_png(0, [&png](std::string_view piece) {
            png.append(piece);
            return true;
        });
        if (!made)
            return fail = {k_exit_output, "cannot write the output: " + describe(made.error())}, fail.status;
        // The picture reaches the standard output only once it has been built whole.
        Status st = write_output(out_path, out, png);
        if (!st) return fail = {k_exit_output, st.error().message}, fail.status;
        return k_exit_ok;
    }
    // Every sheet goes to a temporary file first; the sheets replace the old
    // files only when all of them are written.
    OutputFiles sheets;
    for (size_t i = 0; i < pages->pages().size(); ++i) {
        Status st = sheets.add(sheet_name(out_path, i + 1),
                               [&](const PieceSink& put) { return pages->write_png(i, put); });
        if (!st)
            return fail = {k_exit_output, "cannot write the output: " + describe(st.error())}, fail.status;
    }
    Status st = sheets.commit();
    if (!st) return fail = {k_exit_output, "cannot write the output: " + describe(st.error())}, fail.status;
    return k_exit_ok;
}

// Accepts at most 20 characters that strtod reads to the very end and that give a finite value;
// "0.5" and "1e-3" pass, "nan", "inf" and "0.5x" do not.
std::optional<double> real_number(const std::string& s) {
    if (s.empty() || s.size() > 20) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Order: parse, input format, output name, --scale, then reading, so command-line errors come
// before the input is consumed.
int import_verb(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Fail& fail) {
    Parsed p;
    if (auto f = parse("import", args, {"--gen3d", "--keep-going"}, {"--format", "--scale"}, 2, p))
        return fail = *f, f->status;
    if (p.help) return out << k_import_usage, k_exit_ok;
    const std::string& in_path = p.positional[0];
    const std::string& out_path = p.positional[1];
    std::string id;
    if (auto f = format_id(p, in_path, k_reading, id)) return fail = *f, f->status;
    // The result is always the builder's own chemical file: under a name
    // whose extension names another format it would mislead every program
    // that opens it by that name.
    if (!is_standard_stream(out_path))
        if (auto other = format_for_file_name(out_path))
            return fail = {k_exit_usage, out_path + " names the format \"" + *other +
                                             "\", but import writes ORBILANE's own model file (.DAT); name "
                                             "the output OUT.DAT, and make " +
                                             *other + " of it with orbitool export."},
                   fail.status;
    double scale = 1;
    if (auto v = p.values.find("--scale"); v != p.values.end()) {
        auto k = real_number(v->second);
        // Scale lies in (0, 1]: 0 and 1.5 are refused, 0.25 gives a quarter of the model units per
        // angstrom.
        if (!k || *k <= 0 || *k > 1)
            return fail = {k_exit_usage,
                           "--scale takes a number above 0 and at most 1, not \"" + v->second + "\"."},
                   fail.status;
        scale = *k;
    }
    auto text = is_standard_stream(in_path) ? read_standard_input() : Dos::read_file(in_path);
    if (!text)
        return fail = {k_exit_input, "cannot read the molecule: " + describe(text.error())}, fail.status;
    if (text->empty())
        return fail = {k_exit_input, input_name(in_path) + " is empty: there is no molecule to import."},
               fail.status;
    ReadOptions options;
    options.gen3d = p.has("--gen3d");
    Progress progress = Progress::on_standard_error("the 3-D builder");
    // options keeps a pointer to the local progress, which stays alive through read_molecule, the
    // only call that uses it here.
    options.progress = &progress;
    auto read = read_molecule(*text, id, options);
    if (!read)
        return fail = {k_exit_input,
                       describe(Error{read.error().message, input_name(in_path), read.error().line})},
               fail.status;
    auto model = import_model(read->molecule, scale);
    if (!model) return fail = {k_exit_input, input_name(in_path) + ": " + model.error().message}, fail.status;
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
    for (const std::string& w : model->warnings) err << "orbitool: warning: " << terminal_text(w) << "\n";
    for (const std::string& n : model->notes) err << "orbitool: note: " << terminal_text(n) << "\n";
    const bool keep_going = p.has("--keep-going");
    // Each unrecorded bond is named before deciding; --keep-going only turns these from errors
    // into warnings.
    for (const std::string& u : model->unrecorded)
        err << "orbitool: " << (keep_going ? "warning: " : "error: ") << terminal_text(u) << "\n";
    // Returns before anything is written, so a refused import leaves the output untouched.
    if (!model->unrecorded.empty() && !keep_going) {
        const size_t n = model->unrecorded.size();
        return fail = {k_exit_unrecorded,
                       input_name(in_path) + ": " + std::to_string(n) + (n == 1 ? " bond" : " bonds") +
                           " cannot be recorded in full, so nothing is written; --keep-going writes "
                           "the model without " +
                           (n == 1 ? "it." : "them.")},
               fail.status;
    }
    // For the standard output, text lengths are checked before any byte goes out; a failed check
    // leaves st false and skips the writing. A named file goes through save_chemical_file instead.
    Status st = is_standard_stream(out_path) ? check_text_lengths(model->store) : Status{Ok{}};
    if (st)
        st = is_standard_stream(out_path) ? write_whole_result(out, fact_lines(model->store))
                                          : save_chemical_file(model->store, out_path);
    if (!st) return fail = {k_exit_output, "cannot write the output: " + describe(st.error())}, fail.status;
    return k_exit_ok;
}

// --write to "-" is refused because the report occupies the standard output. The optimised model
// is saved before the report, so a failed save means no report is printed.
int compare_verb(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Fail& fail) {
    Parsed p;
    if (auto f = parse("compare", args, {"--json"}, {"--write"}, 1, p)) return fail = *f, f->status;
    if (p.help) return out << k_compare_usage, k_exit_ok;
    const auto write = p.values.find("--write");
    if (write != p.values.end() && is_standard_stream(write->second))
        return fail = {k_exit_usage, "--write takes a file name: the standard output carries the report."},
               fail.status;
    auto store = read_model(p.positional[0], err);
    if (!store) return fail = {k_exit_input, store.error().message}, fail.status;
    const ModelView m = model_view(*store);
    Progress progress = Progress::on_standard_error("the force field");
    // The same ModelView m is used for both the optimisation and the comparison, so both describe
    // the same atoms.
    auto geometry = force_field_geometry(m, &progress);
    if (!geometry)
        return fail = {k_exit_unusable, input_name(p.positional[0]) + ": " + geometry.error().message},
               fail.status;
    if (write != p.values.end()) {
        auto moved = with_force_field_positions(*store, *geometry);
        if (!moved) return fail = {k_exit_unusable, moved.error().message}, fail.status;
        Status st = save_chemical_file(*moved, write->second);
        if (!st)
            return fail = {k_exit_output, "cannot write the output: " + describe(st.error())}, fail.status;
    }
    const Comparison c = compare_geometries(input_name(p.positional[0]), m, *geometry);
    Status st = write_whole_result(
        out, terminal_text(p.has("--json") ? comparison_json(c) : comparison_text(c), true));
    if (!st) return fail = {k_exit_output, "cannot write the output: " + describe(st.error())}, fail.status;
    return k_exit_ok;
}

// Dispatches on the exact verb text; anything else, including a misspelt verb, is a usage failure
// listing the six verbs.
int run_verb(const std::string& verb, const std::vector<std::string>& rest, std::ostream& out,
             std::ostream& err, Fail& fail) {
    if (verb == "export") return export_verb(rest, out, err, fail);
    if (verb == "info") return info_verb(rest, out, err, fail);
    if (verb == "render") return render_verb(rest, out, err, fail);
    if (verb == "page") return page_verb(rest, out, fail);
    if (verb == "import") return import_verb(rest, out, err, fail);
    if (verb == "compare") return compare_verb(rest, out, err, fail);
    fail = {k_exit_usage, "unknown verb \"" + verb +
                              "\" (export, info, render, page, import, compare; see orbitool --help)."};
    return fail.status;
}

}  // namespace

// Reports failures in one place. fail starts at k_exit_ok and status at k_exit_failed; a catch
// keeps status failed, and a verb's Fail overrides it.
int run_orbitool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // A reader that stopped reading makes a write fail, to be reported with
    // its status; SIGPIPE would end the run without either.
    const BrokenPipeAsError no_sigpipe;
    if (args.empty()) {
        err << k_usage;
        return k_exit_usage;
    }
    const std::string& verb = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    Fail fail{k_exit_ok, ""};
    int status = k_exit_failed;
    // Every output file is put in place only when all of it is ready, and a
    // throw on the way removes what was begun, so nothing is half written.
    try {
        if (verb == "--help" || verb == "-h" || verb == "help")
            status = (out << k_usage, k_exit_ok);
        else if (verb == "--version")
            status = (out << "orbitool " ORBI_VERSION "\n", k_exit_ok);
        else
            status = run_verb(verb, rest, out, err, fail);
    } catch (const std::bad_alloc&) {
        fail = {k_exit_failed, "not enough memory to finish; no file was changed."};
    } catch (const std::exception& e) {
        fail = {k_exit_failed, std::string("an unexpected failure stopped the run (") + e.what() +
                                   "); no file was changed."};
    } catch (...) {
        fail = {k_exit_failed, "an unexpected failure stopped the run; no file was changed."};
    }
    if (fail.status != k_exit_ok) status = fail.status;
    // The output is flushed only after a successful run, so a late write failure still becomes an
    // output failure, and an earlier failure's message is not replaced.
    if (status == k_exit_ok && !out.flush())
        fail = {k_exit_output, "cannot write the standard output."}, status = fail.status;
    // The message passes through terminal_text before reaching the error stream, which may be a
    // terminal.
    if (status != k_exit_ok) err << "orbitool: " << terminal_text(fail.message) << "\n";
    return status;
}

}  // namespace orbi::tool
