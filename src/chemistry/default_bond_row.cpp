/*
 * Picks the Bond Selection row the highlight starts on by running three row tests in turn over
 * rows 0 to 17 and falling back to row 0. Each test goes through first_row, which reads rows
 * through row_text, so rows past the end of the vector read as empty and pass no test.
 */
#include "chemistry/default_bond_row.h"

#include <algorithm>

namespace orbi {
namespace {

// Compared from the template column on, blanks included, so a line matches only with exactly this
// spacing after "and".
constexpr std::string_view k_templates[] = {
    "1(sp3^1) and   2(sp3'1)",   "2(sp3`1) and   3(sp3^1)",   "3(sp3'1) and   4(sp3^1)",
    "4(sp3`1) and   5(sp3^1)",   "5(sp3`1) and   6(sp3'1)",   "6(sp3`1) and   1(sp3~1)",
    "1(sp2^1) and   9(sp2_5`1)", "9(sp2_5`1) and   1(sp2^1)",
};

constexpr int k_rows_searched = 18;
constexpr std::size_t k_template_column = 14;
constexpr std::size_t k_marked_width = 40;

std::string_view row_text(const std::vector<std::string>& rows, int row) {
    // A negative row would wrap to a huge index and also read as empty.
    const auto i = static_cast<std::size_t>(row);
    return i < rows.size() ? std::string_view(rows[i]) : std::string_view();
}

bool matches_template(std::string_view line) {
    // Guards substr, which throws std::out_of_range for a start past the end; a line of exactly 14
    // characters leaves an empty rest that matches no template.
    if (line.size() < k_template_column) return false;
    const std::string_view rest = line.substr(k_template_column);
    return std::any_of(std::begin(k_templates), std::end(k_templates),
                       [&](std::string_view t) { return rest.starts_with(t); });
}

// `first` somewhere in the line's first 40 characters, `then` after it.
bool holds_in_order(std::string_view line, char first, char then) {
    // substr clamps, so a line shorter than 40 characters is searched whole.
    const std::string_view head = line.substr(0, k_marked_width);
    const std::size_t at = head.find(first);
    return at != std::string_view::npos && head.find(then, at + 1) != std::string_view::npos;
}

template <class Pred>
int first_row(const std::vector<std::string>& rows, Pred&& pred) {
    for (int row = 0; row < k_rows_searched; ++row)
        if (pred(row_text(rows, row))) return row;
    return -1;
}

}  // namespace

std::span<const std::string_view> ring_templates() {
    return k_templates;
}

int default_bond_row(const std::vector<std::string>& rows) {
    int row = first_row(rows, matches_template);
    if (row < 0)
        row = first_row(rows, [](std::string_view l) {
            return holds_in_order(l, '`', '\'') || holds_in_order(l, '\'', '`');
        });
    // Only circumflex before apostrophe counts here, not the reverse.
    if (row < 0) row = first_row(rows, [](std::string_view l) { return holds_in_order(l, '^', '\''); });
    return row < 0 ? 0 : row;
}

}  // namespace orbi
