#pragma once
// Which free records of two atoms carry each sigma and pi pair of an
// imported molecule's bonds. Taking the first fitting record bond by bond
// strands cumulated and crossed systems (O=C=O's second oxygen finds its
// pi partner already in the first oxygen's pi pair); here every pair is
// placed as in a bipartite matching, by augmenting paths: a pair that finds
// no free records moves pairs already placed to other records of theirs,
// never to a worse bond type, when that frees what it needs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/imported_molecule.h"

namespace orbi::tool {

// A free record of an atom: its name and electrons, and what it may carry.
struct FreeRecord {
    std::string name;
    int16_t electrons = 0;
    bool sigma = false;  // may carry a sigma pair
    bool pi = false;     // a p record of shell 2 to 6: may carry a pi pair
};

// The Bond command's electron rule, as the bond type it admits first:
// Shared, Dative, Anti-Bond; nothing when none.
enum class PairType : uint8_t { shared, dative, anti };
std::optional<PairType> pair_type(int16_t first, int16_t second);

struct PlacedPair {
    size_t first = 0, second = 0;  // record indices on the bond's two atoms
    PairType type = PairType::shared;
};

struct BondRecords {
    std::optional<PlacedPair> sigma;  // nothing: the bond is not recorded
    std::vector<PlacedPair> pi;       // fewer than order - 1: pairs missing
};

// One entry per bond, in the bonds' order. A bond is placed only with its
// sigma pair; a pi pair joins records named alike past the shell ("2p(z)"
// and "3p(z)"). Each record carries one pair at most. Candidates are tried
// the better bond type first, an Anti-Bond of fewer electrons first, then in
// each atom's record order.
std::vector<BondRecords> place_bond_records(const std::vector<std::vector<FreeRecord>>& records,
                                            const std::vector<ImportedBond>& bonds);

}  // namespace orbi::tool
