// The lobe direction table: its shape, the pi rows in front, the answers a
// lookup gives one after another, and lobe keys.
#include "chemistry/lobe_angles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace orbi {
namespace {

// Checks the lobe angle table and its lookups. The table holds 80 rows: three pi-only rows for
// p(x), p(y) and p(z), followed by generic rows with unique keys. A lookup for a kind and key
// yields every matching row in table order and then the default angles, and lobe_angles returns
// the first of these. lobe_key, which drops a lobe name's first character, is checked to produce
// keys that find rows. quoted and describe only format failure messages.
std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Prints each answer as (azimuth, elevation) so a mismatching sequence can be read in the failure
// message.
std::string describe(const std::vector<Angles>& answers) {
    std::string s;
    for (const Angles& a : answers)
        s += "(" + std::to_string(a.azimuth) + ", " + std::to_string(a.elevation) + ") ";
    return s;
}

TEST(LobeAngles, PiRowsComeFirstAndKeysAreUniquePerCondition) {
    auto table = lobe_angle_table();
    ASSERT_EQ(table.size(), 80u);
    const char* pi_keys[] = {"p(x)", "p(y)", "p(z)"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(table[i].condition, KindCondition::pi) << "row " << i;
        EXPECT_EQ(table[i].key, pi_keys[i]) << "row " << i;
    }
    std::set<std::string_view> generic;
    for (std::size_t i = 3; i < table.size(); ++i) {
        EXPECT_EQ(table[i].condition, KindCondition::any) << "row " << i << " " << quoted(table[i].key);
        EXPECT_TRUE(generic.insert(table[i].key).second) << quoted(table[i].key) << " has two rows";
    }
    // A pi lookup on a p key must still reach a generic row, which becomes its second answer in
    // the cases below.
    for (const char* key : pi_keys) EXPECT_TRUE(generic.count(key)) << key << " needs a generic row too";
}

TEST(LobeAngles, AnswersInTheOrderAskedForEndingInTheDefault) {
    struct Case {
        const char* what;
        std::string_view kind;
        std::string_view key;
        std::vector<Angles> answers;
    };
    // The last answer of every lookup; a key with no row yields only this.
    const Angles none{0, 0};
    const Case cases[] = {
        {"pi bond on p(x): pi row, generic row, default", k_pi_kind, "p(x)", {{1.57079633, 0}, {0, 0}, none}},
        {"pi bond on p(y): pi row, generic row", k_pi_kind, "p(y)", {{0, 0}, {0, 1.57079633}, none}},
        {"pi bond on p(z): pi row, generic row", k_pi_kind, "p(z)", {{0, 0}, {1.57079633, 0}, none}},
        {"sigma bond on p(x): generic row", k_sigma_kind, "p(x)", {{0, 0}, none}},
        {"sigma bond on p(y): generic row", k_sigma_kind, "p(y)", {{0, 1.57079633}, none}},
        {"ionic bond on p(z): generic row", k_ion_kind, "p(z)", {{1.57079633, 0}, none}},
        {"pi written in UTF-8 is not the pi kind", "\xCF\x80", "p(x)", {{0, 0}, none}},
        {"pi bond on s: generic row", k_pi_kind, "s", {{3.14159264, 0}, none}},
        {"d4s fifth lobe", k_sigma_kind, "4s+", {{4.71238898, -0.5}, none}},
        {"d4s first lobe", k_sigma_kind, "4s'", {{0, 1.57079633}, none}},
        {"sp3 ring variant", k_sigma_kind, "p3_5~", {{4.08407045, -0.785}, none}},
        {"2sp3 sixth lobe", k_sigma_kind, "2sp3:", {{4.71238898, 0}, none}},
        {"pd lobe has no row", k_sigma_kind, "d'", {none}},
        {"d5s lobe has no row", k_sigma_kind, "d`", {none}},
        {"no 5s lobes", k_sigma_kind, "5s'", {none}},
        {"ion record key", k_ion_kind, "on", {none}},
        {"d orbital", k_pi_kind, "d(a)", {none}},
        {"empty key", k_sigma_kind, "", {none}},
    };
    for (const Case& c : cases) {
        // Only the pi kind constant matches the pi rows; the UTF-8 pi string is treated like any
        // other kind and gets just the generic row.
        auto got = lobe_angle_answers(c.kind, c.key);
        EXPECT_EQ(got, c.answers) << c.what << ": got " << describe(got);
        // lobe_angles must agree with the head of the sequence, so a caller that takes a single
        // answer gets the pi row whenever one applies.
        EXPECT_EQ(lobe_angles(c.kind, c.key), c.answers.front()) << c.what << ": first answer";
    }
}

TEST(LobeAngles, FirstAnswerAgreesWithTheSequenceForEveryKey) {
    for (std::string_view kind : {k_pi_kind, k_sigma_kind, k_ion_kind}) {
        for (const LobeAngleRow& r : lobe_angle_table()) {
            auto answers = lobe_angle_answers(kind, r.key);
            // Under each of the three kinds, every table key has at least its own generic row plus
            // the default; p keys under the pi kind get three answers.
            ASSERT_GE(answers.size(), 2u) << quoted(r.key) << " has a row";
            EXPECT_EQ(answers.back(), k_default_lobe_angles) << quoted(r.key);
            EXPECT_EQ(lobe_angles(kind, r.key), answers.front()) << quoted(r.key);
        }
    }
}

TEST(LobeAngles, LobeKeyDropsTheFirstCharacterAndFindsARow) {
    struct Case {
        std::string_view name;
        std::string_view key;
        bool has_row;
    };
    const Case cases[] = {
        {"2p(x)", "p(x)", true},   {"3s", "s", true},         {"dsp2'", "sp2'", true},
        {"d2sp3:", "2sp3:", true}, {"sp3d2+", "p3d2+", true}, {"d3s^", "3s^", true},
        {"sp2_4'", "p2_4'", true}, {"d4s+", "4s+", true},     {"pd'", "d'", false},
        {"ion", "on", false},      {"3d(a)", "d(a)", false},  {"s", "", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        // Keys are built from the lobe name alone: "d2sp3:" gives "2sp3:", and "s" gives the empty
        // key, which finds no row.
        const std::string key = lobe_key(c.name);
        EXPECT_EQ(key, c.key) << "lobe key of " << quoted(c.name);
        // Under the sigma kind the pi rows never match, so a key with a row gives 2 answers (row
        // plus default) and a key without one gives only the default.
        EXPECT_EQ(lobe_angle_answers(k_sigma_kind, key).size(), c.has_row ? 2u : 1u)
            << "rows for " << quoted(c.name);
    }
}

}  // namespace
}  // namespace orbi
