/*
 * Parses a verb's command line in a single pass and checks the numbers that options take. `parse`
 * sorts each argument into help, flag, valued option, unknown option or file name, and checks the
 * file-name count only after the whole list is read. `whole_number` and `real_number` are meant
 * for the strings that `parse` stores in `values`.
 */
#include "orbitool/cli_parser.h"

#include <cmath>
#include <cstdlib>

#include "orbitool/cli.h"

namespace orbi::tool {
namespace {

// A linear search, matching exact strings only, so "--Help" or "--sc" never stand for a longer
// option.
bool contains(const std::vector<std::string>& v, const std::string& s) {
    for (const auto& x : v)
        if (x == s) return true;
    return false;
}

}  // namespace

bool Parsed::has(const std::string& f) const {
    return contains(flags, f);
}

VerbResult<Parsed> parse(const std::string& verb, const std::vector<std::string>& args,
                         const VerbGrammar& grammar) {
    Parsed p;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help is recognised before the grammar is consulted, so it is never stored as a flag or
        // value.
        if (a == "--help" || a == "-h") {
            p.help = true;
        } else if (contains(grammar.flags, a)) {
            p.flags.push_back(a);
        } else if (contains(grammar.valued, a)) {
            // The next argument is taken as the value whatever it looks like, so "--scale -2"
            // stores "-2". Repeating an option keeps the last value.
            if (i + 1 >= args.size()) return Fail{k_exit_usage, a + " needs a value."};
            p.values[a] = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return Fail{k_exit_usage,
                        "unknown option " + a + " for " + verb + " (see orbitool " + verb + " --help)."};
        } else {
            p.positional.push_back(a);
        }
    }
    if (p.help) return p;
    const size_t count = grammar.file_names;
    if (p.positional.size() != count)
        return Fail{k_exit_usage, verb + " takes " + std::to_string(count) + " file name" +
                                      (count == 1 ? "" : "s") + ", " + std::to_string(p.positional.size()) +
                                      " given (see orbitool " + verb + " --help)."};
    return p;
}

std::optional<int> whole_number(const std::string& s) {
    // Six digits at most keeps the value within 999999, so the running total never overflows an
    // int.
    if (s.empty() || s.size() > 6) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::optional<double> real_number(const std::string& s) {
    if (s.empty() || s.size() > 20) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The whole string must be consumed, so "1.5x" fails. strtod accepts "inf", "nan" and
    // out-of-range values as infinities, which isfinite then refuses.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace orbi::tool
