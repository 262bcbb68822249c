/*
 * Drives one run. It parses the options and answers --help or --version at once. It then builds a
 * headless backend fed by a key script, or a window backend, makes the Pc on it and calls the
 * body. However the body ends, whether by a ProgramEnd or by a std::exception reported as status
 * 1, the printer is flushed and the final dumps are written before the status is returned.
 */
#include "support/run.h"

#include <csignal>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "common/source_place.h"
#include "hosts/headless/headless_backend.h"
#include "support/window_backend.h"

namespace orbi {
namespace {

// A failure goes to pc.output_not_written instead of ending the run, so a failed text dump does
// not stop the screenshot; run_program checks the count afterwards.
void write_final_dumps(Pc& pc, const Options& o) {
    if (!o.text_dump.empty()) {
        if (Status st = write_text_dump(pc, o.text_dump); !st) pc.output_not_written(st.error());
    }
    if (!o.screenshot.empty()) {
        if (Status st = write_png(pc.render(), o.screenshot); !st) pc.output_not_written(st.error());
    }
}

}  // namespace

int run_program(int argc, char** argv, const std::string& prog, const std::string& title,
                const ProgramBody& body) {
    // A file-size limit makes a write fail with an error the program
    // reports, instead of a signal that ends it and loses the model.
    std::signal(SIGXFSZ, SIG_IGN);
    // argv[0] is left out, so parse_options sees only the options.
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = parse_options(args);
    if (!parsed) {
        std::cerr << prog << ": " << parsed.error().message << "\n";
        return 2;
    }
    Options o = *parsed;
    // --help is answered before --version, so with both only the usage is printed; neither needs a
    // backend.
    if (o.help) {
        std::cout << usage_text(prog);
        return 0;
    }
    if (o.version) {
        std::cout << prog << " " << ORBI_VERSION << "\n";
        return 0;
    }

    std::unique_ptr<Backend> backend;
    if (o.headless) {
        std::string text;
        // Names the script in its parse errors: the flag for inline text, else the file path. With
        // --headless alone, the else branch parses keys_text, which was never set.
        std::string source = "--keys-text";
        if (o.have_keys && !o.keys_from_text) {
            // A folder opens as a stream that reads nothing; say so instead
            // of running an empty script.
            std::error_code ec;
            // With the error_code overload, a failed check returns false instead of throwing, and
            // the open below then reports the file.
            if (std::filesystem::is_directory(o.keys_file, ec)) {
                std::cerr << prog << ": key script '" << o.keys_file << "' is a folder, not a file\n";
                return 2;
            }
            // Read in binary and in one piece, so the parser gets the file's bytes unchanged.
            std::ifstream in(o.keys_file, std::ios::binary);
            if (!in) {
                std::cerr << prog << ": cannot read key script '" << o.keys_file << "'\n";
                return 2;
            }
            std::ostringstream ss;
            ss << in.rdbuf();
            text = ss.str();
            source = o.keys_file;
        } else {
            text = o.keys_text;
        }
        auto script = parse_key_script(text, source);
        if (!script) {
            const auto& e = script.error();
            // The message points to the place in the script, its file and line, not to the command
            // line.
            std::cerr << prog << ": " << short_place({e.file, e.line}) << ": " << e.message << "\n";
            return 2;
        }
        backend = std::make_unique<HeadlessBackend>(std::move(*script), o.dump_dir);
    } else {
        auto window = open_window_backend(title);
        if (!window) {
            std::cerr << prog << ": " << window.error().message << "\n";
            return 2;
        }
        backend = std::move(*window);
    }

    PcConfig cfg;
    cfg.adapter = o.adapter;
    cfg.printer_path = o.printer;
    // The child settings give a program started from this one the same adapter name, printer and
    // headless mode, plus its own key script.
    cfg.child.headless = o.headless;
    cfg.child.child_keys = o.child_keys;
    cfg.child.adapter_name = o.adapter_name;
    cfg.child.printer_path = o.printer;
    cfg.program_name = prog;
    // pc is declared after backend, so it is destroyed first, while the backend it was built on
    // still exists.
    Pc pc(cfg, *backend);

    int status = 0;
    // A ProgramEnd carries the status the body chose; any std::exception is printed and becomes
    // status 1.
    try {
        body(pc, o);
    } catch (const ProgramEnd& end) {
        status = end.status;
    } catch (const std::exception& e) {
        std::cerr << prog << ": internal error: " << e.what() << "\n";
        status = 1;
    }
    (void)pc.printer.flush();
    write_final_dumps(pc, o);
    // The count covers the whole run, the dumps just written included, so a body that ended with
    // status 0 still exits 4.
    if (status == 0 && pc.outputs_not_written() > 0) status = k_exit_output_not_written;
    return status;
}

}  // namespace orbi
