#pragma once
// Where the facts of a parsed file stood: for each kind, the line number of
// each of its facts in list order. The reader appends every fact to its
// kind, so the k-th fact of a kind came from the k-th line of that kind.
//
// Lines are kept as runs of facts on consecutive lines (blank lines break a
// run): a written file lists each kind on consecutive lines, so it costs one
// run per kind, and a hand-made file at most one run per fact.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orbi {

class SourceLines {
public:
    // The number of kinds (fact_kinds::count, which the reader checks).
    static constexpr std::size_t k_kinds = 11;

    // The next fact of kind number `kind` (file order) came from `line`.
    // Inline, as the reader calls it for every fact.
    void add(std::size_t kind, int line) {
        std::vector<Run>& runs = runs_[kind];
        std::size_t& count = counts_[kind];
        if (runs.empty() ||
            runs.back().first_line + static_cast<int>(count - runs.back().first_index) != line) [[unlikely]]
            start_run(kind, line);
        ++count;
    }

    // The line of the fact at `index` in list order of kind number `kind`;
    // 0 when it is not known (a fact that was not read from a file).
    int line_of(std::size_t kind, std::size_t index) const;

private:
    void start_run(std::size_t kind, int line);

    struct Run {
        std::size_t first_index;
        int first_line;
    };
    std::array<std::vector<Run>, k_kinds> runs_;
    std::array<std::size_t, k_kinds> counts_{};
};

}  // namespace orbi
