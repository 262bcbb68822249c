// Sigma and pi pairs placed over the free records of all bonds together.
#include "analysis/bond_records.h"

#include <gtest/gtest.h>

#include <set>

namespace orbi::tool {
namespace {

FreeRecord lobe(const char* name, int16_t electrons) {
    return {name, electrons, true, false};
}

// A terminal atom's p record: it carries a sigma pair when it holds electrons.
FreeRecord p(const char* name, int16_t electrons) {
    return {name, electrons, electrons > 0, true};
}

TEST(BondRecords, CrossedPiSystemsGetEveryPairByMovingASigmaPair) {
    // O=C=O: the first oxygen's sigma and pi take p(y) and p(z); the second
    // oxygen finds carbon's p(z) taken and must move its sigma pair off p(y).
    const std::vector<std::vector<FreeRecord>> records{
        {p("2p(x)", 2), p("2p(y)", 1), p("2p(z)", 1)},
        {lobe("sp`", 1), lobe("sp'", 1), p("2p(y)", 1), p("2p(z)", 1)},
        {p("2p(x)", 2), p("2p(y)", 1), p("2p(z)", 1)},
    };
    const std::vector<BondRecords> got = place_bond_records(records, {{0, 1, 2}, {1, 2, 2}});
    ASSERT_EQ(got.size(), 2u);
    std::set<std::pair<size_t, size_t>> used;
    for (size_t k = 0; k < 2; ++k) {
        ASSERT_TRUE(got[k].sigma) << k;
        ASSERT_EQ(got[k].pi.size(), 1u) << "bond " << k;
        for (const PlacedPair& pair : {*got[k].sigma, got[k].pi[0]}) {
            EXPECT_EQ(pair.type, PairType::shared);
            EXPECT_TRUE(used.insert({k, pair.first}).second && used.insert({k + 1, pair.second}).second)
                << "a record carries one pair";
        }
        const size_t a = k, b = k + 1;
        EXPECT_EQ(records[a][got[k].pi[0].first].name, records[b][got[k].pi[0].second].name);
    }
}

TEST(BondRecords, EachPairTakesTheBestBondTypeLeft) {
    // Boron's lobes hold 1, 1, 2 and 0: two shared bonds, a fluorine's lone
    // pair given to the empty lobe, and the filled lobe left as an anti-bond.
    std::vector<std::vector<FreeRecord>> records{
        {lobe("sp3'", 1), lobe("sp3`", 1), lobe("sp3^", 2), lobe("sp3~", 0)}};
    for (int i = 0; i < 4; ++i) records.push_back({p("2p(x)", 2), p("2p(y)", 2), p("2p(z)", 1)});
    const std::vector<BondRecords> got =
        place_bond_records(records, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}});
    std::multiset<PairType> types;
    for (const BondRecords& b : got) {
        ASSERT_TRUE(b.sigma);
        types.insert(b.sigma->type);
    }
    EXPECT_EQ(types, (std::multiset<PairType>{PairType::shared, PairType::shared, PairType::dative,
                                              PairType::anti}));
    // With no record left, a fifth bond is not placed.
    records.push_back({p("2p(z)", 1)});
    EXPECT_FALSE(
        place_bond_records(records, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}, {0, 5, 1}})[4].sigma);
}

}  // namespace
}  // namespace orbi::tool
