// The hybrid kind table: what its names mean, how its lobes are named and
// paired with the orbitals, and how it meets the bonding table and the lobe
// angles.
#include "chemistry/hybrid_kinds.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "chemistry/bond_options.h"
#include "chemistry/lobe_angles.h"

namespace orbi {
namespace {

// A hybrid's name says which orbitals it mixes: "sp3d2" is one s, three p
// and two d, six lobes in all; a ring variant ("sp3_5") mixes what its base
// does. Carbon's sp3 makes four lobes, sp2 three and sp two.
TEST(HybridKinds, TheNameSaysWhichOrbitalsAreMixed) {
    std::set<std::string_view> names;
    for (const HybridKind& k : hybrid_kind_table()) {
        EXPECT_TRUE(names.insert(k.kind).second) << k.kind << " twice";
        std::map<char, std::size_t> want;
        const std::string_view base = k.kind.substr(0, k.kind.find('_'));
        for (std::size_t i = 0; i < base.size(); ++i) {
            ASSERT_NE(std::string_view("spd").find(base[i]), std::string_view::npos) << k.kind;
            const bool count_follows = i + 1 < base.size() && base[i + 1] >= '1' && base[i + 1] <= '9';
            want[base[i]] += count_follows ? static_cast<std::size_t>(base[i + 1] - '0') : 1;
            if (count_follows) ++i;
        }
        std::size_t total = 0;
        for (const auto& [letter, n] : want) total += n;
        EXPECT_EQ(k.letters.size(), total) << k.kind << ": one lobe per orbital mixed";
        // After the d electrons are paired, the program may build a kind from
        // other free orbitals of the same count.
        if (k.pre_step != HybridPreStep::none) continue;
        std::map<char, std::size_t> got;
        for (char c : k.letters) ++got[c];
        EXPECT_EQ(got, want) << k.kind << " mixes " << k.letters;
    }
    struct Case {
        std::string_view kind;
        std::size_t lobes;
    };
    const Case cases[] = {{"sp", 2},   {"sp2", 3},  {"sp3", 4},  {"sp3_5", 4},
                          {"dsp2", 4}, {"dsp3", 5}, {"d2sp3", 6}};
    for (const Case& c : cases) {
        const auto k = hybrid_kind(c.kind);
        ASSERT_TRUE(k) << c.kind;
        EXPECT_EQ(k->lobe_names().size(), c.lobes) << c.kind;
    }
}

// Lobe n carries the n-th suffix; the orbitals are paired with the lobes from
// the highest-numbered down, so the first letter (the s orbital where there
// is one) makes the last lobe.
TEST(HybridKinds, LobesAreTheKindWithItsSuffixesLastFirst) {
    const std::string suffixes = "'`^~+:";
    for (const HybridKind& k : hybrid_kind_table()) {
        const std::size_t n = k.letters.size();
        ASSERT_GE(n, 2u) << k.kind;
        ASSERT_LE(n, suffixes.size()) << k.kind;
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(k.lobes[i], std::string(k.kind) + suffixes[n - 1 - i]) << k.kind << " lobe " << i;
            EXPECT_NE(std::string_view("spd").find(k.letters[i]), std::string_view::npos)
                << k.kind << " letter " << i;
        }
        for (std::size_t i = n; i < k.lobes.size(); ++i) {
            EXPECT_TRUE(k.lobes[i].empty()) << k.kind;
        }
    }
}

TEST(HybridKinds, PreStepsLettersAndRefillNames) {
    struct Case {
        std::string_view kind;
        HybridPreStep pre_step;
        std::string_view letters;
        std::string_view refill;
    };
    const Case cases[] = {
        {"sp_6", HybridPreStep::none, "sp", "sp"},       {"sp2_4", HybridPreStep::none, "spp", "sp2"},
        {"sp3_3", HybridPreStep::none, "sppp", "sp3"},   {"pd", HybridPreStep::none, "pd", "pd"},
        {"d4s", HybridPreStep::none, "sdddd", "d4s"},    {"dsp2", HybridPreStep::pair_d, "sppp", ""},
        {"dsp3", HybridPreStep::pair_d, "spppd", ""},    {"d2sp3", HybridPreStep::pair_d, "spppdd", ""},
        {"sp3d2", HybridPreStep::outer_d, "spppdd", ""},
    };
    for (const Case& c : cases) {
        const auto k = hybrid_kind(c.kind);
        ASSERT_TRUE(k) << c.kind;
        EXPECT_EQ(k->pre_step, c.pre_step) << c.kind;
        EXPECT_EQ(k->letters, c.letters) << c.kind;
        EXPECT_EQ(k->refill, c.refill) << c.kind;
    }
    // The kinds without a pre-step refill under their name without the ring suffix.
    for (const HybridKind& k : hybrid_kind_table()) {
        if (k.pre_step != HybridPreStep::none) continue;
        EXPECT_EQ(k.refill, k.kind.substr(0, k.kind.find('_'))) << k.kind;
    }
}

TEST(HybridKinds, LookupIsExact) {
    EXPECT_TRUE(hybrid_kind("sp3d2"));
    EXPECT_FALSE(hybrid_kind("SP3"));
    EXPECT_FALSE(hybrid_kind("sp3 "));
    EXPECT_FALSE(hybrid_kind(""));
}

TEST(HybridKinds, BondingTableNamesOutsideTheTableAreTheUnbuildableOnes) {
    std::set<std::string_view> unknown;
    for (const BondOptionRow& r : bond_option_table())
        if (!hybrid_kind(r.hybrid)) unknown.insert(r.hybrid);
    EXPECT_EQ(unknown, (std::set<std::string_view>{"s", "p", "sd", "p3d", "p3d3", "d3d3"}));
}

TEST(HybridKinds, EveryLobeHasADirectionRowExceptPdAndD5s) {
    for (const HybridKind& k : hybrid_kind_table()) {
        const bool expect_row = k.kind != "pd" && k.kind != "d5s";
        for (std::string_view lobe : k.lobe_names())
            EXPECT_EQ(lobe_angle_answers(k_sigma_kind, lobe_key(lobe)).size() > 1, expect_row)
                << lobe << " (key " << lobe_key(lobe) << ")";
    }
}

}  // namespace
}  // namespace orbi
