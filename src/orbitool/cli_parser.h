#pragma once
// A verb's arguments split into file names and options, and the numbers
// options take. Failures are usage failures (k_exit_usage), worded for the
// person who typed the command.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "orbitool/verb_result.h"

namespace orbi::tool {

// `flags` take no value, `valued` options one.
struct Parsed {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;
    std::vector<std::string> flags;
    bool help = false;
    bool has(const std::string& f) const;
};

// What a verb accepts: its options and how many file names it takes.
struct VerbGrammar {
    std::vector<std::string> flags;
    std::vector<std::string> valued;
    size_t file_names = 0;
};

// --help (or -h) anywhere makes `help` true and the count of file names
// unchecked; an option the verb does not know, or one without its value,
// is still refused where it stands.
VerbResult<Parsed> parse(const std::string& verb, const std::vector<std::string>& args,
                         const VerbGrammar& grammar);

// A whole number of up to six digits, no sign.
std::optional<int> whole_number(const std::string& s);
// A finite number strtod reads whole, of up to 20 characters.
std::optional<double> real_number(const std::string& s);

}  // namespace orbi::tool
