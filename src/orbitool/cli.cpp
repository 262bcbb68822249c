#include "orbitool/cli.h"

#include <exception>
#include <new>
#include <optional>

#include "orbitool/broken_pipe.h"
#include "common/untrusted_text.h"
#include "orbitool/usage_texts.h"
#include "orbitool/verbs.h"

namespace orbi::tool {
namespace {

VerbStatus run_named_verb(const std::string& verb, const std::vector<std::string>& rest, std::ostream& out,
                          std::ostream& err) {
    if (const Verb* v = find_verb(verb)) return run_verb(*v, rest, out, err);
    return Fail{k_exit_usage, "unknown verb \"" + verb +
                                  "\" (export, info, render, page, import, compare; see orbitool --help)."};
}

}  // namespace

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
    std::optional<Fail> failed;
    // Every output file is put in place only when all of it is ready, and a
    // throw on the way removes what was begun, so nothing is half written.
    try {
        if (verb == "--help" || verb == "-h" || verb == "help")
            out << k_usage;
        else if (verb == "--version")
            out << "orbitool " ORBI_VERSION "\n";
        else if (auto done = run_named_verb(verb, rest, out, err); !done)
            failed = done.error();
    } catch (const std::bad_alloc&) {
        failed = Fail{k_exit_failed, "not enough memory to finish; no file was changed."};
    } catch (const std::exception& e) {
        failed = Fail{k_exit_failed, std::string("an unexpected failure stopped the run (") + e.what() +
                                         "); no file was changed."};
    } catch (...) {
        failed = Fail{k_exit_failed, "an unexpected failure stopped the run; no file was changed."};
    }
    if (!failed && !out.flush()) failed = Fail{k_exit_output, "cannot write the standard output."};
    if (!failed) return k_exit_ok;
    err << "orbitool: " << terminal_text(failed->message) << "\n";
    return failed->status;
}

}  // namespace orbi::tool
