// The radius an atom bonds with, rule by rule: ion, chosen bonding option,
// lobe name, first option, or 1.
#include "chemistry/hybrid_radius.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "hybrid_fixture.h"

namespace orbi {
namespace {

// Each case builds a fresh store and asks for atom 1's radius; the case list follows the rules in
// order: ion, chosen option, lobe name, first option, then 1.
TEST(HybridRadius, FirstRuleThatAppliesGivesTheRadius) {
    struct Case {
        const char* what;
        std::string_view element;
        std::vector<ValenceList> valences;  // newest first
        bool ion_record;
        std::string_view lobe;
        std::optional<double> radius;
    };
    // For example, carbon with an ion record and a first valence fact of charge 4 gives 0.15,
    // while charge 3 has no ion row and falls back to the first row, 2.6.
    const Case cases[] = {
        {"ion: the ion row of the charge in the first valence fact",
         "C ",
         {{1, 0, 4}, {1, 0, -4}},
         true,
         "ion",
         0.15},
        {"ion: the other charge", "C ", {{1, 0, -4}}, true, "ion", 2.6},
        {"ion: no row of that charge, the first row", "C ", {{1, 0, 3}}, true, "ion", 2.6},
        {"ion of an element without ion rows fails, even with bonding options",
         "Li",
         {{1, 0, 1}},
         true,
         "ion",
         std::nullopt},
        {"ion record without a valence fact: the lobe name decides", "C ", {}, true, "sp3'", 0.772},
        {"chosen option: valence, order and a hybrid name that starts the lobe's",
         "C ",
         {{1, 1, 4}},
         false,
         "sp3'",
         0.772},
        {"chosen option: the ring variant's own row", "C ", {{1, 1, 4}}, false, "sp3_5`", 0.7},
        {"chosen option: order 2", "C ", {{1, 2, 4}}, false, "sp2^", 0.666},
        {"chosen option: only the first valence fact counts (\"sp\" 4/2 starts \"sp3'\")",
         "C ",
         {{1, 2, 4}, {1, 1, 4}},
         false,
         "sp3'",
         0.643},
        {"hydrogen after choosing \"s\": \"s\" does not start \"1s\", no radius",
         "H ",
         {{1, 1, 1}},
         false,
         "1s",
         std::nullopt},
        {"no valence fact: the first option naming the lobe", "C ", {}, false, "sp'", 0.691},
        {"no valence fact: \"sp\" already starts \"sp3'\" for oxygen", "O ", {}, false, "sp3'", 0.58},
        {"no option names the lobe: the element's first option", "H ", {}, false, "1s", 0.375},
        {"no option at all: 1", "He", {}, false, "1s", 1.0},
        {"an element unknown to every table: 1", "Xx", {}, false, "1s", 1.0},
    };
    for (const Case& c : cases) {
        FactStore store;
        // Atom 1 always gets an ordinary "2s" record, and it gets an "ion" record only when the
        // case asks for one.
        store.chemical.append(Chemical{A{1, Symbol(c.element), O{Symbol("2s"), 2, Symbol("no"), 0}}});
        if (c.ion_record)
            store.chemical.append(Chemical{A{1, Symbol(c.element), O{Symbol("ion"), 0, Symbol("no"), 0}}});
        // Appended in list order, so the first listed valence is the first in the store, which is
        // the one the rules read.
        for (const ValenceList& v : c.valences) store.valencelist.append(v);
        // Another atom's facts must not count.
        store.valencelist.prepend(ValenceList{2, 1, 9});
        store.chemical.prepend(Chemical{A{2, Symbol(c.element), O{Symbol("ion"), 1, Symbol("no"), 0}}});

        const std::optional<double> r = hybrid_radius(store, 1, c.element, c.lobe);
        // Compares presence first and values only when both are present, so a missing radius is
        // never dereferenced.
        EXPECT_EQ(r.has_value(), c.radius.has_value()) << c.what;
        if (r && c.radius) {
            EXPECT_DOUBLE_EQ(*r, *c.radius) << c.what;
        }
    }
}

// The ion record is carbon's, so asking for sodium skips the ion rule and falls to sodium's
// options, where none has valence 4 and order 1, which gives no radius.
TEST(HybridRadius, IonRecordOfAnotherElementIsNoIon) {
    FactStore store;
    store.chemical.append(Chemical{A{1, Symbol("C "), O{Symbol("ion"), 4, Symbol("no"), 0}}});
    store.valencelist.append(ValenceList{1, 1, 4});
    EXPECT_EQ(hybrid_radius(store, 1, "Na", "sp3'"), std::nullopt) << "sodium has no option 4/1";
    EXPECT_EQ(hybrid_radius(store, 1, "C ", "sp3'"), 0.15) << "the carbon ion";
}

}  // namespace
}  // namespace orbi
