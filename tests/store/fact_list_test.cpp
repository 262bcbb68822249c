// List order and the list operations, run on an indexed and an unindexed
// list alike: the atom index must never change what "first" means.
#include "store/fact_list.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace orbi {
namespace {

// The smallest fact the list can hold: the list's atom index keys on `atom`, and `tag` names the
// fact in the expected orders; the defaulted == lets items and whole lists be compared.
struct Item {
    int16_t atom = 0;
    int16_t tag = 0;
    bool operator==(const Item&) const = default;
};

// An Item owns no heap storage, so it reports zero bytes of its own.
std::size_t heap_bytes(const Item&) {
    return 0;
}

// gtest looks up PrintTo by argument type, so failed expectations show an Item as {atom, tag}
// instead of raw bytes.
void PrintTo(const Item& i, std::ostream* os) {
    *os << "{" << i.atom << ", " << i.tag << "}";
}

// A key policy of the same shape as the store's: a static atom() read from the fact. Passing it as
// the second template argument gives the indexed list.
struct ItemAtom {
    static int16_t atom(const Item& i) { return i.atom; }
};

// Lists are compared by their tags alone, so an expected order can be written as a short vector.
std::vector<int16_t> tags(const std::vector<Item>& items) {
    std::vector<int16_t> out;
    for (const Item& i : items) out.push_back(i.tag);
    return out;
}

template <class List>
class FactListTest : public ::testing::Test {};

using ListKinds = ::testing::Types<FactList<Item>, FactList<Item, ItemAtom>>;
// Every typed test runs twice: once on the unindexed list and once on the list indexed through
// ItemAtom, with the same expectations for both.
TYPED_TEST_SUITE(FactListTest, ListKinds);

// Ops: "aN" appends tag N, "pN" prepends it, "dN" removes it (a removal by
// match, which leaves a hole wherever the fact was), "r" is a remove-first
// that must succeed, "x" one that must fail. Atom numbers are tag % 2 so that
// both atoms of the indexed list see interleaved prepends and appends.
TYPED_TEST(FactListTest, OrderFollowsPrependAndAppend) {
    struct Case {
        const char* what;
        const char* ops;
        std::vector<int16_t> order;
    };
    const Case cases[] = {
        {"appends keep arrival order", "a1 a2 a3", {1, 2, 3}},
        {"prepends reverse arrival order", "p1 p2 p3", {3, 2, 1}},
        {"mixed", "a1 p2 a3 p4", {4, 2, 1, 3}},
        {"remove-first takes the newest prepend", "a1 a2 p3 r", {1, 2}},
        {"remove-first takes the oldest append", "a1 a2 a3 r", {2, 3}},
        {"remove-first on an empty list fails", "x a1 r x", {}},
        {"emptied list starts again", "a1 r p2 a3 p4", {4, 2, 3}},
        {"holes uncovered at the front are skipped", "a1 a2 a3 a4 d2 d3 r", {4}},
        {"the same among prepends", "p1 p2 p3 p4 d3 d2 r", {1}},
        {"remove-first goes from the prepends on to the appends", "a1 a2 p3 d1 r", {2}},
        {"holes uncovered at the back are dropped", "a1 a2 a3 a4 d2 d3 d4 a5", {1, 5}},
        {"appends after every appended fact went", "p1 a2 a3 d2 d3 p4 a5", {4, 1, 5}},
        {"prepends after every prepended fact went", "a1 p2 p3 d3 d2 a4 p5", {5, 1, 4}},
    };
    // Each case starts from a fresh list, so cases cannot leak holes or counts into one another.
    for (const Case& c : cases) {
        TypeParam list;
        std::istringstream ops(c.ops);
        std::string op;
        while (ops >> op) {
            int16_t tag = op.size() > 1 ? static_cast<int16_t>(std::stoi(op.substr(1))) : 0;
            // The atom number is the tag's parity, so "p3" makes Item{1, 3}; "r" and "x" have no
            // digits, parse as tag 0 and use no item.
            Item item{static_cast<int16_t>(tag % 2), tag};
            switch (op[0]) {
                case 'a': list.append(item); break;
                case 'p': list.prepend(item); break;
                case 'd':
                    // Each "dN" must find its tag; no case removes the same tag twice.
                    EXPECT_TRUE(list.remove_matching([&](const Item& i) { return i.tag == tag; })) << c.what;
                    break;
                case 'r': EXPECT_TRUE(list.remove_first()) << c.what; break;
                case 'x': EXPECT_FALSE(list.remove_first()) << c.what; break;
            }
        }
        // Prepends go before everything already there. So "a1 p2 a3 p4" reads 4, then 2, then the
        // appended 1 and 3: {4, 2, 1, 3}.
        EXPECT_EQ(tags(list.all()), c.order) << c.what;
        EXPECT_EQ(list.size(), c.order.size()) << c.what;
        if (c.order.empty()) {
            EXPECT_TRUE(list.empty()) << c.what;
            EXPECT_FALSE(list.first().has_value()) << c.what;
        } else {
            ASSERT_TRUE(list.first().has_value()) << c.what;
            EXPECT_EQ(list.first()->tag, c.order.front()) << c.what;
        }
        // Only an indexed list has all_of_atom. The branch depends on TypeParam, so it is
        // discarded, never instantiated, for the unindexed list.
        if constexpr (TypeParam::indexed) {
            // An atom's chain must be the overall order filtered by parity. In "a1 p2 a3 p4", atom
            // 0 gives {4, 2} and atom 1 gives {1, 3}.
            for (int16_t atom : {0, 1}) {
                std::vector<int16_t> of_atom;
                for (int16_t tag : c.order) {
                    if (tag % 2 == atom) of_atom.push_back(tag);
                }
                EXPECT_EQ(tags(list.all_of_atom(atom)), of_atom) << c.what << ", atom " << atom;
            }
        }
    }
}

TYPED_TEST(FactListTest, FindAndRemoveMatchingTakeTheFirstMatchInListOrder) {
    TypeParam list;
    list.append(Item{5, 1});
    list.prepend(Item{7, 2});
    list.append(Item{5, 3});
    list.prepend(Item{5, 4});
    // Order: {5,4} {7,2} {5,1} {5,3}.
    auto atom5 = [](const Item& i) { return i.atom == 5; };

    // The first match is the newest prepend {5,4}, not the earliest appended {5,1}.
    ASSERT_EQ(list.find_first(atom5), (Item{5, 4}));
    EXPECT_EQ(tags(list.all_matching(atom5)), (std::vector<int16_t>{4, 1, 3}));

    EXPECT_TRUE(list.remove_matching(atom5));
    EXPECT_EQ(tags(list.all()), (std::vector<int16_t>{2, 1, 3})) << "the first match goes";
    EXPECT_TRUE(list.remove_matching(atom5));
    EXPECT_EQ(tags(list.all()), (std::vector<int16_t>{2, 3})) << "then the next one";

    auto none = [](const Item& i) { return i.atom == 9; };
    EXPECT_FALSE(list.find_first(none).has_value());
    EXPECT_FALSE(list.remove_matching(none));
    EXPECT_EQ(tags(list.all()), (std::vector<int16_t>{2, 3})) << "a failed removal changes nothing";
}

// A fact made in its slot joins the list as an appended one would, and one
// refused or abandoned half-made (a line that stops parsing, an allocation
// that fails) leaves no trace: not in the order, the count or an atom's chain.
TYPED_TEST(FactListTest, FilledAppendKeepsOnlyWhatTheFillAccepts) {
    struct Case {
        const char* what;
        std::vector<int16_t> before;  // tags: > 0 appended, < 0 prepended, 0 removes the first
    };
    const Case cases[] = {
        {"into an empty list", {}},
        {"after appends and prepends", {1, -2, 3, -4}},
        {"after the appended facts all went", {1, 3, 0, 0, -4}},
    };
    for (const Case& c : cases) {
        TypeParam list;
        for (int16_t t : c.before) {
            if (t > 0) list.append(Item{static_cast<int16_t>(t % 2), t});
            // Here `-t % 2` is `(-t) % 2`, so the tag is stored positive. {1, -2, 3, -4} ends as
            // 4, 2, 1, 3.
            if (t < 0) list.prepend(Item{static_cast<int16_t>(-t % 2), static_cast<int16_t>(-t)});
            // In "after the appended facts all went", the two removals take 1 and then 3, and the
            // prepend leaves {4}.
            if (t == 0) {
                EXPECT_TRUE(list.remove_first()) << c.what;
            }
        }
        // Snapshot taken before the fills, so refused and failed fills can be checked against it.
        const std::vector<int16_t> start = tags(list.all());

        // A fill that returns false is refused: append_filled returns false even though the slot
        // was written.
        EXPECT_FALSE(list.append_filled([](Item& i) {
            i = Item{1, 90};
            return false;
        })) << c.what;
        // The exception passes out of append_filled unchanged, and the list must still read as the
        // snapshot.
        EXPECT_THROW(list.append_filled([](Item& i) -> bool {
            i = Item{0, 91};
            throw std::bad_alloc();
        }),
                     std::bad_alloc)
            << c.what;
        EXPECT_EQ(tags(list.all()), start) << c.what << ": a refused or failed fill leaves nothing";
        EXPECT_EQ(list.size(), start.size()) << c.what;

        // This fill starts from a default Item even though the refused fills wrote {1,90} and
        // {0,91} into slots before.
        EXPECT_TRUE(list.append_filled([](Item& i) {
            EXPECT_EQ(i, Item{}) << "the fill starts from a default fact";
            i = Item{1, 7};
            return true;
        })) << c.what;
        // A plain append after the filled one shows that the filled fact took an appended fact's
        // place, with 9 after 7.
        list.append(Item{1, 9});
        std::vector<int16_t> expected = start;
        expected.push_back(7);
        expected.push_back(9);
        EXPECT_EQ(tags(list.all()), expected) << c.what;
        EXPECT_EQ(list.size(), expected.size()) << c.what;
        // Odd tags are atom 1, so the chain includes 7 and 9 after any odd tags already present.
        if constexpr (TypeParam::indexed) {
            std::vector<int16_t> odd;
            for (int16_t t : expected)
                if (t % 2 == 1) odd.push_back(t);
            EXPECT_EQ(tags(list.all_of_atom(1)), odd) << c.what << ": the filled fact is in its atom's chain";
        }
    }
}

TYPED_TEST(FactListTest, ForEachStopsWhenTheVisitorSays) {
    TypeParam list;
    for (int16_t t = 1; t <= 5; ++t) list.append(Item{0, t});

    std::vector<int16_t> seen;
    // for_each returns true when the visitor stopped it early; here it stops at tag 3, and 4 and 5
    // are never visited.
    EXPECT_TRUE(list.for_each([&](const Item& i) {
        seen.push_back(i.tag);
        return i.tag == 3 ? Visit::stop : Visit::next;
    }));
    EXPECT_EQ(seen, (std::vector<int16_t>{1, 2, 3}));

    seen.clear();
    // A visitor returning void visits every fact, and for_each then returns false.
    EXPECT_FALSE(list.for_each([&](const Item& i) { seen.push_back(i.tag); }));
    EXPECT_EQ(seen, (std::vector<int16_t>{1, 2, 3, 4, 5}));
}

TYPED_TEST(FactListTest, CopiesDoNotAliasTheList) {
    TypeParam list;
    list.append(Item{1, 1});
    list.append(Item{2, 2});

    // find_first hands back an optional copy, so writing through it cannot reach the stored fact.
    std::optional<Item> found = list.find_first([](const Item& i) { return i.atom == 1; });
    ASSERT_TRUE(found.has_value());
    found->tag = 99;
    std::vector<Item> all = list.all();
    all[1].tag = 98;
    EXPECT_EQ(tags(list.all()), (std::vector<int16_t>{1, 2})) << "read-out copies are copies";

    // The copy gets slots and an index of its own; changes to it must not show in `list`.
    TypeParam copy = list;
    copy.remove_first();
    copy.prepend(Item{3, 3});
    EXPECT_EQ(tags(list.all()), (std::vector<int16_t>{1, 2})) << "changing a copy";
    EXPECT_EQ(tags(copy.all()), (std::vector<int16_t>{3, 2}));

    list = copy;
    copy.remove_all();
    EXPECT_EQ(tags(list.all()), (std::vector<int16_t>{3, 2})) << "after copy-assignment";
    // List equality compares contents, so emptying `copy` makes the two differ until it is
    // assigned again.
    EXPECT_NE(list, copy);
    copy = list;
    EXPECT_EQ(list, copy);
}

TYPED_TEST(FactListTest, ADenseCopyIsTheSameListInLessMemory) {
    // Replacing every fact in turn at the front, as a rotation does, leaves
    // tombstones that a plain copy carries along.
    TypeParam list;
    // Atom number equals the counter here, so each of the 3000 facts has its own atom.
    for (int16_t i = 1; i <= 3000; ++i) list.append(Item{i, i});
    // Step i removes the fact of atom i by match and prepends its replacement with tag -i. The
    // list ends as -3000 … -1, with a hole left behind by every removal.
    for (int16_t i = 1; i <= 3000; ++i) {
        ASSERT_TRUE(list.remove_matching([&](const Item& f) { return f.atom == i; }));
        list.prepend(Item{i, static_cast<int16_t>(-i)});
    }
    // The dense copy must read the same as the list while taking fewer bytes than the list, and no
    // more than a copy-constructed list.
    TypeParam dense = list.dense_copy();
    EXPECT_EQ(dense, list);
    EXPECT_LT(dense.bytes(), list.bytes());
    EXPECT_LE(dense.bytes(), TypeParam(list).bytes()) << "no more than a plain copy";

    // And it goes on as the list does.
    for (TypeParam* l : {&list, &dense}) {
        l->remove_first();
        l->append(Item{7, 7});
        l->remove_matching([](const Item& f) { return f.atom == 2; });
    }
    EXPECT_EQ(dense, list);
    EXPECT_EQ(dense.all(), list.all());
}

}  // namespace
}  // namespace orbi
