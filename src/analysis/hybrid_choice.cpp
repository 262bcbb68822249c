#include "analysis/hybrid_choice.h"

#include <algorithm>
#include <numeric>

namespace orbi::tool {

std::optional<int> steric_number(const ElementShellRow& row, const AtomBonding& atom) {
    // A p shell below the s shell (magnesium's 2p under its 3s) is a core.
    const bool outer_p = row.p_shell.front() == row.s_shell.front();
    const int valence = row.s_electrons +
                        (outer_p ? std::accumulate(row.p_electrons.begin(), row.p_electrons.end(), 0) : 0) -
                        atom.charge;
    const int unshared = valence - atom.order_sum;
    if (unshared < 0) return std::nullopt;
    // A lone electron takes a place of its own, as a pair does.
    return atom.neighbours + (unshared + 1) / 2;
}

std::vector<std::string_view> hybrids_of_steric(int steric) {
    switch (steric) {
        case 2: return {"sp"};
        case 3: return {"sp2"};
        case 4: return {"sp3"};
        case 5: return {"dsp3"};
        case 6: return {"d2sp3", "sp3d2"};
        default: return {};
    }
}

std::optional<BondOptionRow> hybrid_option(const ElementShellRow& row, int steric, int highest_order) {
    const std::vector<std::string_view> kinds = hybrids_of_steric(steric);
    std::optional<BondOptionRow> first;
    for (const BondOptionRow& option : bond_options(row.symbol)) {
        if (std::find(kinds.begin(), kinds.end(), option.hybrid) == kinds.end()) continue;
        if (option.order == highest_order) return option;
        if (!first) first = option;
    }
    return first;
}

}  // namespace orbi::tool
