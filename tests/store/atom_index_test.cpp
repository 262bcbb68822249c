// The atom index of chemical, atomlocation and valencelist: it must always
// give exactly the facts a full scan would give, in list order, and it must
// be what the *_of_atom lookups actually use.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "fact_list_probe.h"
#include "store/fact_store.h"
#include "store_printers.h"

namespace orbi {
namespace {

using ValenceFacts = FactList<ValenceList, ByAtomNumber>;

constexpr int16_t k_atoms = 6;  // few atoms, so each one gets many facts

std::vector<ValenceList> of_atom(const std::vector<ValenceList>& all, int16_t atom) {
    std::vector<ValenceList> out;
    for (const ValenceList& f : all) {
        if (f.atom == atom) out.push_back(f);
    }
    return out;
}

// Every atom-restricted answer of `list` against the same answer computed by
// scanning the plain vector `model`.
void expect_index_matches(const ValenceFacts& list, const std::vector<ValenceList>& model, int step) {
    ASSERT_EQ(list.all(), model) << "step " << step;
    for (int16_t atom = 0; atom <= k_atoms; ++atom) {
        std::vector<ValenceList> expected = of_atom(model, atom);
        EXPECT_EQ(list.all_of_atom(atom), expected) << "atom " << atom << ", step " << step;

        std::vector<ValenceList> visited;
        list.for_each_of_atom(atom, [&](const ValenceList& f) { visited.push_back(f); });
        EXPECT_EQ(visited, expected) << "atom " << atom << ", step " << step;

        auto odd = [](const ValenceList& f) { return f.order % 2 != 0; };
        std::optional<ValenceList> first_odd;
        for (const ValenceList& f : expected) {
            if (odd(f)) {
                first_odd = f;
                break;
            }
        }
        EXPECT_EQ(list.find_first_of_atom(atom, odd), first_odd) << "atom " << atom << ", step " << step;
    }
}

// Random prepends, appends and removals of every flavour, checked against a
// plain vector that does the same operations the obvious way. Removals leave
// holes that the list compacts away from time to time, renumbering its slots
// and rebuilding the index; the run must see that happen several times, and
// the slots must stay in proportion to the facts.
TEST(AtomIndex, StaysExactThroughEveryOperation) {
    std::mt19937 rng(20240611);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

    ValenceFacts list;
    std::vector<ValenceList> model;
    int16_t serial = 0;
    std::size_t compactions = 0;
    for (int step = 0; step < 3000; ++step) {
        const std::size_t compactions_before = FactListProbe::compactions(list);
        ValenceList fact{static_cast<int16_t>(1 + pick(k_atoms)), ++serial, static_cast<int16_t>(pick(4))};
        int16_t atom = static_cast<int16_t>(1 + pick(k_atoms));
        int16_t valence = static_cast<int16_t>(pick(4));
        auto with_valence = [&](const ValenceList& f) { return f.valence == valence; };
        const int op = pick(20);
        if (op < 5) {
            list.prepend(fact);
            model.insert(model.begin(), fact);
        } else if (op < 10) {
            list.append(fact);
            model.push_back(fact);
        } else if (op < 12) {
            bool removed = list.remove_first();
            EXPECT_EQ(removed, !model.empty()) << "step " << step;
            if (!model.empty()) model.erase(model.begin());
        } else if (op < 15) {
            auto it = std::find_if(model.begin(), model.end(),
                                   [&](const ValenceList& f) { return f.atom == atom && with_valence(f); });
            bool removed = list.remove_matching_of_atom(atom, with_valence);
            EXPECT_EQ(removed, it != model.end()) << "step " << step;
            if (it != model.end()) model.erase(it);
        } else if (op < 17) {
            auto it = std::find_if(model.begin(), model.end(), with_valence);
            bool removed = list.remove_matching(with_valence);
            EXPECT_EQ(removed, it != model.end()) << "step " << step;
            if (it != model.end()) model.erase(it);
        } else if (op < 18) {
            std::size_t before = model.size();
            std::erase_if(model, [&](const ValenceList& f) { return f.atom == atom; });
            EXPECT_EQ(list.remove_all_of_atom(atom), before - model.size()) << "step " << step;
        } else if (op < 19) {
            if (pick(10) == 0) {
                list.remove_all();
                model.clear();
            }
        } else {
            // A copy and a moved list must carry a working index of their own.
            auto copy = std::make_unique<ValenceFacts>(list);
            ValenceFacts moved = std::move(*copy);
            copy.reset();
            list = std::move(moved);
            EXPECT_TRUE(moved.empty()) << "a moved-from list is left empty, step " << step;
        }
        expect_index_matches(list, model, step);
        EXPECT_LE(FactListProbe::slots(list), 4 * list.size() + 64) << "step " << step;
        if (::testing::Test::HasFailure()) return;
        // remove_all and the copies start a list afresh, count included.
        compactions += std::max(FactListProbe::compactions(list), compactions_before) - compactions_before;
    }
    EXPECT_GE(compactions, 3u) << "too few compactions for this test to cover them";
}

// The table behind the index covers only the atom numbers seen and grows
// either way; every 16-bit number can be an atom number (counts wrap).
TEST(AtomIndex, CoversEveryAtomNumber) {
    ValenceFacts list;
    int16_t serial = 0;
    for (int16_t atom : {5, -3, 32767, -32768, 0, 5, -3, 200}) list.append(ValenceList{atom, ++serial, 0});

    struct Case {
        int16_t atom;
        std::vector<int16_t> serials;  // of the atom's facts, in list order
    };
    const Case cases[] = {
        {5, {1, 6}}, {-3, {2, 7}}, {32767, {3}}, {-32768, {4}}, {0, {5}},     {200, {8}},
        {4, {}},     {-2, {}},     {1, {}},      {32766, {}},   {-32767, {}},
    };
    for (const Case& c : cases) {
        std::vector<int16_t> serials;
        for (const ValenceList& f : list.all_of_atom(c.atom)) serials.push_back(f.order);
        EXPECT_EQ(serials, c.serials) << "atom " << c.atom;
        EXPECT_EQ(list.find_first_of_atom(c.atom).has_value(), !c.serials.empty()) << "atom " << c.atom;
    }
    EXPECT_EQ(list.remove_all_of_atom(-32768), 1u) << "lowest atom number";
    EXPECT_EQ(list.remove_all_of_atom(32767), 1u) << "highest atom number";
    EXPECT_EQ(list.remove_all_of_atom(-3), 2u);
    std::vector<int16_t> left;
    for (const ValenceList& f : list.all()) left.push_back(f.order);
    EXPECT_EQ(left, (std::vector<int16_t>{1, 5, 6, 8}));
}

// Each kind is indexed by its own atom number field, not by another integer
// that happens to hold an atom number or a small count.
TEST(AtomIndex, KeysEachKindByItsAtomNumber) {
    FactStore store;
    store.chemical.append(Chemical{A{3, Symbol{"C"}, O{Symbol{"sp3'"}, 1, Symbol{"sigma"}, 4}}});
    store.atomlocation.append(AtomLocation{3, L{4, 4, 4, 4.0, 4.0, 4.0, 4.0, 4}, 1});
    store.valencelist.append(ValenceList{3, 4, 4});

    EXPECT_EQ(store.chemical.all_of_atom(3).size(), 1u) << "chemical by a.atom";
    EXPECT_TRUE(store.chemical.all_of_atom(4).empty()) << "chemical not by partner";
    EXPECT_EQ(store.atomlocation.all_of_atom(3).size(), 1u) << "atomlocation by atom";
    EXPECT_TRUE(store.atomlocation.all_of_atom(4).empty()) << "atomlocation not by x or colour";
    EXPECT_TRUE(store.atomlocation.all_of_atom(1).empty()) << "atomlocation not by mark";
    EXPECT_EQ(store.valencelist.all_of_atom(3).size(), 1u) << "valencelist by atom";
    EXPECT_TRUE(store.valencelist.all_of_atom(4).empty()) << "valencelist not by order";
}

// The store's key policy, counting how often a fact's atom number is read.
struct CountingAtomNumber {
    static inline long reads = 0;
    static int16_t atom(const Chemical& f) {
        ++reads;
        return ByAtomNumber::atom(f);
    }
};

// A 10,000-atom model: a lookup of one atom looks at that atom's nine lobes
// only. Counting predicate calls and atom-number reads shows a scan where
// timing could not.
TEST(AtomIndex, LookupsOfOneAtomTouchOnlyItsFacts) {
    constexpr int k_model = 10000;
    FactList<Chemical, CountingAtomNumber> chemical;
    for (int n = 1; n <= k_model; ++n) {
        for (int16_t lobe = 0; lobe < 9; ++lobe) {
            chemical.append(Chemical{A{static_cast<int16_t>(n), Symbol{"C"},
                                       O{Symbol{std::to_string(lobe)}, lobe, Symbol{"no"}, 0}}});
        }
    }
    ASSERT_EQ(chemical.size(), 90000u);

    int calls = 0;
    auto count_lobe = [&](int16_t wanted) {
        return [&calls, wanted](const Chemical& f) {
            ++calls;
            return f.a.lobe.electrons == wanted;
        };
    };
    struct Case {
        const char* what;
        std::function<bool()> run;  // true when it found something
        bool found;
        int calls;
    };
    const Case cases[] = {
        {"find_first_of_atom, no match",
         [&] { return chemical.find_first_of_atom(5000, count_lobe(-1)).has_value(); }, false, 9},
        {"find_first_of_atom, 4th lobe",
         [&] { return chemical.find_first_of_atom(5000, count_lobe(3)).has_value(); }, true, 4},
        {"for_each_of_atom",
         [&] { return chemical.for_each_of_atom(5000, [&](const Chemical&) { ++calls; }); }, false, 9},
        {"remove_matching_of_atom, no match",
         [&] { return chemical.remove_matching_of_atom(5000, count_lobe(-1)); }, false, 9},
        {"remove_matching_of_atom, 4th lobe",
         [&] { return chemical.remove_matching_of_atom(5000, count_lobe(3)); }, true, 4},
        {"all_of_atom", [&] { return chemical.all_of_atom(5000).size() == 8; }, true, 0},
        {"remove_all_of_atom", [&] { return chemical.remove_all_of_atom(5000) == 8; }, true, 0},
    };
    for (const Case& c : cases) {
        calls = 0;
        CountingAtomNumber::reads = 0;
        EXPECT_EQ(c.run(), c.found) << c.what;
        EXPECT_EQ(calls, c.calls) << c.what << ": visits only that atom's lobes";
        EXPECT_LE(CountingAtomNumber::reads, 1) << c.what << ": reads no other fact's atom";
    }
    EXPECT_EQ(chemical.size(), 90000u - 9u);
}

}  // namespace
}  // namespace orbi
