#pragma once
// orbitool's verbs, one file each (verb_*.cpp), and the table run_orbitool
// dispatches from: a verb's name, what it accepts, its --help text and the
// function that does it. A verb gets its arguments parsed and checked against
// its grammar; it writes results to `out`, warnings and notes to `err`
// (each line "orbitool: ..."), and returns its failure rather than printing it.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "orbitool/cli_parser.h"
#include "orbitool/verb_result.h"

namespace orbi::tool {

using VerbRun = VerbStatus (*)(const Parsed& p, std::ostream& out, std::ostream& err);

struct Verb {
    std::string_view name;
    const char* usage;  // printed for --help
    VerbGrammar grammar;
    VerbRun run;
};

// The verb named `name`; nullptr for none.
const Verb* find_verb(std::string_view name);

// Parses `args` (without the verb) by the verb's grammar, prints its usage
// for --help, and else runs it.
VerbStatus run_verb(const Verb& verb, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);

VerbStatus export_verb(const Parsed& p, std::ostream& out, std::ostream& err);
VerbStatus info_verb(const Parsed& p, std::ostream& out, std::ostream& err);
VerbStatus render_verb(const Parsed& p, std::ostream& out, std::ostream& err);
VerbStatus page_verb(const Parsed& p, std::ostream& out, std::ostream& err);
VerbStatus import_verb(const Parsed& p, std::ostream& out, std::ostream& err);
VerbStatus compare_verb(const Parsed& p, std::ostream& out, std::ostream& err);

}  // namespace orbi::tool
