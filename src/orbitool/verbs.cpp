/*
 * Holds the verb table and dispatches a verb call. find_verb looks a verb up by name in a table
 * that is built once, on first use, so the pointer it returns stays valid for the rest of the
 * program. run_verb parses the arguments by that verb's grammar, prints its usage for --help, and
 * otherwise calls the verb's function with the parsed result.
 */
#include "orbitool/verbs.h"

#include <string>
#include <vector>

#include "orbitool/usage_texts.h"

namespace orbi::tool {
namespace {

const std::vector<Verb>& verb_table() {
    static const std::vector<Verb> table{
        {"export", k_export_usage, {{}, {"--format"}, 2}, export_verb},
        {"info", k_info_usage, {{"--json"}, {}, 1}, info_verb},
        {"render",
         k_render_usage,
         {{"--grid", "--numbers", "--expand", "--bond-lines", "--color-scale", "--white", "--labels",
           "--crop"},
          {"--face", "--mode", "--scale"},
          2},
         render_verb},
        {"page", k_page_usage, {{"--strip"}, {}, 2}, page_verb},
        {"import", k_import_usage, {{"--gen3d", "--keep-going"}, {"--format", "--scale"}, 2}, import_verb},
        {"compare", k_compare_usage, {{"--json"}, {"--write"}, 1}, compare_verb},
    };
    return table;
}

}  // namespace

const Verb* find_verb(std::string_view name) {
    for (const Verb& v : verb_table())
        if (v.name == name) return &v;
    return nullptr;
}

VerbStatus run_verb(const Verb& verb, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
    auto p = parse(std::string(verb.name), args, verb.grammar);
    // A parse failure is returned unprinted, before --help is checked, so --help only takes effect
    // once the arguments parse.
    if (!p) return p.error();
    if (p->help) {
        out << verb.usage;
        return Ok{};
    }
    return verb.run(*p, out, err);
}

}  // namespace orbi::tool
