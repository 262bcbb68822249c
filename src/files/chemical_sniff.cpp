/*
 * Splits the bytes at each LF, trims blanks and a trailing CR from each line, skips empty lines
 * and requires every other line to open with a kind name and '('. The first line that does not
 * gives the reason.
 */
#include "files/chemical_sniff.h"

#include "common/source_place.h"
#include "store/fact_kinds.h"

namespace orbi {
namespace {

// A kind name counts only when '(' follows it, after any blanks, so a longer word that merely
// begins with a name fails.
bool begins_with_a_fact(std::string_view line) {
    for (std::string_view name : fact_kinds::names) {
        if (line.substr(0, name.size()) != name) continue;
        std::string_view rest = line.substr(name.size());
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        if (!rest.empty() && rest.front() == '(') return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> not_a_chemical_file(std::string_view bytes) {
    // This is checked over all the bytes first, so binary data is refused before any line is read.
    if (bytes.find('\0') != std::string_view::npos) return "it is not text (it holds zero bytes).";
    bool any_fact = false;
    int line_number = 0;
    while (!bytes.empty()) {
        ++line_number;
        const size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        if (line.empty()) continue;
        if (!begins_with_a_fact(line))
            return short_place({{}, line_number}) + " is not a fact of a chemical file.";
        any_fact = true;
    }
    if (!any_fact) return "it holds no facts.";
    return std::nullopt;
}

}  // namespace orbi
