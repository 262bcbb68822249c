/*
 * Keeps runs of consecutive lines per kind, and finds a fact's line by binary search over its
 * kind's runs.
 */
#include "files/source_lines.h"

#include <algorithm>

namespace orbi {

void SourceLines::start_run(std::size_t kind, int line) {
    runs_[kind].push_back(Run{counts_[kind], line});
}

int SourceLines::line_of(std::size_t kind, std::size_t index) const {
    if (kind >= k_kinds || index >= counts_[kind]) return 0;
    const std::vector<Run>& runs = runs_[kind];
    // The last run that starts at or before the index.
    auto after = std::upper_bound(runs.begin(), runs.end(), index,
                                  [](std::size_t i, const Run& r) { return i < r.first_index; });
    // The search never returns begin: while the kind has facts, its first run starts at index 0.
    const Run& run = *(after - 1);
    return run.first_line + static_cast<int>(index - run.first_index);
}

}  // namespace orbi
