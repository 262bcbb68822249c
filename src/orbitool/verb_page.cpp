// orbitool page: the sheets a dot-matrix printer makes of a Print stream, as
// PNG pictures.
#include "files/output_files.h"
#include "dos/dos.h"
#include "orbitool/cli.h"
#include "orbitool/cli_inputs.h"
#include "orbitool/cli_outputs.h"
#include "orbitool/printed_page.h"
#include "orbitool/standard_streams.h"
#include "orbitool/verbs.h"

namespace orbi::tool {
namespace {

// OUT.png for sheet 1, OUT-N.png for sheet N.
std::string sheet_name(const std::string& path, size_t sheet) {
    if (sheet == 1) return path;
    const size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
    return path.substr(0, dot) + "-" + std::to_string(sheet) + path.substr(dot);
}

}  // namespace

VerbStatus page_verb(const Parsed& p, std::ostream& out, std::ostream& /*err*/) {
    const std::string& in_path = p.positional[0];
    const std::string& out_path = p.positional[1];
    if (auto st = no_picture_on_terminal(out_path, out); !st) return st;
    auto bytes = is_standard_stream(in_path) ? read_standard_input() : Dos::read_file(in_path);
    if (!bytes) return Fail{k_exit_input, "cannot read the printer file: " + describe(bytes.error())};
    if (bytes->empty()) return Fail{k_exit_input, input_name(in_path) + " is empty: nothing was printed."};
    auto pages = printed_pages(*bytes, p.has("--strip"));
    if (!pages) return Fail{k_exit_input, input_name(in_path) + ": " + pages.error().message};
    if (is_standard_stream(out_path)) {
        // One picture is all a stream can carry: the sheets of a longer
        // printout have no names to go to.
        const size_t n = pages->pages().size();
        if (n != 1)
            return Fail{k_exit_usage, "the stream fills " + std::to_string(n) +
                                          " sheets and the standard output takes one picture; add --strip "
                                          "for one picture of all the paper used, or name an output file "
                                          "for a file per sheet."};
        std::string png;
        Status made = pages->write_png(0, [&png](std::string_view piece) {
            png.append(piece);
            return true;
        });
        if (!made) return write_failure(made.error());
        return write_output(out_path, out, png);
    }
    // Every sheet goes to a temporary file first; the sheets replace the old
    // files only when all of them are written.
    OutputFiles sheets;
    for (size_t i = 0; i < pages->pages().size(); ++i) {
        Status st = sheets.add(sheet_name(out_path, i + 1),
                               [&](const PieceSink& put) { return pages->write_png(i, put); });
        if (!st) return write_failure(st.error());
    }
    Status st = sheets.commit();
    if (!st) return write_failure(st.error());
    return Ok{};
}

}  // namespace orbi::tool
