/*
 * Reads one line with the quick reader alone; the sink fills the returned optional, which stays
 * empty when the line is left to the full reader.
 */
#include "files/quick_line_reader.h"

namespace orbi::fact_text {

std::optional<AnyFact> quick_fact_line(std::string_view line) {
    std::optional<AnyFact> fact;
    auto sink = [&](auto kind, auto&& fill) {
        typename decltype(kind)::type made;
        if (!fill(made)) return false;
        fact.emplace(std::move(made));
        return true;
    };
    // Kind 0 is only tried first; a line of any other kind is still found by its name.
    std::size_t kind = 0;
    read_exact_fact(line, sink, kind);
    return fact;
}

}  // namespace orbi::fact_text
