// The redraw marking decides the order of atomlocation (and so of saved
// files). The fast versions in FactStore are checked against the loops
// written out literally with the list operations.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "fact_list_probe.h"
#include "store/fact_store.h"
#include "store_printers.h"

namespace orbi {
namespace {

bool has_mark_1(const AtomLocation& f) {
    return f.mark == 1;
}
bool has_mark_2(const AtomLocation& f) {
    return f.mark == 2;
}

// While an atomlocation with mark 1 exists, the first one is removed and
// appended again with mark 2.
std::vector<AtomLocation> mark_literally(FactStore& s) {
    std::vector<AtomLocation> taken;
    while (std::optional<AtomLocation> f = s.atomlocation.find_first(has_mark_1)) {
        EXPECT_TRUE(s.atomlocation.remove_matching(has_mark_1));
        f->mark = 2;
        s.atomlocation.append(*f);
        taken.push_back(*f);
    }
    return taken;
}

// While one with mark 2 exists, the first one is removed and prepended again
// with mark 1.
void restore_literally(FactStore& s) {
    while (std::optional<AtomLocation> f = s.atomlocation.find_first(has_mark_2)) {
        EXPECT_TRUE(s.atomlocation.remove_matching(has_mark_2));
        f->mark = 1;
        s.atomlocation.prepend(*f);
    }
}

AtomLocation at(int16_t atom, int16_t mark) {
    return AtomLocation{atom, L{atom, 0, 0}, mark};
}

std::vector<AtomLocation> with_mark(std::vector<AtomLocation> facts, int16_t mark) {
    for (AtomLocation& f : facts) f.mark = mark;
    return facts;
}

TEST(RedrawMarking, FullPassReversesTheListAndLeavesEveryMarkAtOne) {
    FactStore s;
    std::vector<AtomLocation> start;
    for (int16_t n = 1; n <= 6; ++n) {
        start.push_back(at(n, 1));
        s.atomlocation.append(start.back());
    }
    std::vector<AtomLocation> reversed(start.rbegin(), start.rend());

    std::vector<AtomLocation> taken = s.mark_for_drawing();
    EXPECT_EQ(taken, with_mark(start, 2)) << "every atom taken, in list order";
    EXPECT_EQ(s.atomlocation.all(), with_mark(start, 2)) << "order kept, marks now 2";

    s.restore_marks();
    EXPECT_EQ(s.atomlocation.all(), reversed) << "one pass reverses";

    s.mark_for_drawing();
    s.restore_marks();
    EXPECT_EQ(s.atomlocation.all(), start) << "two passes restore the order";
    EXPECT_EQ(s.location_of(4), at(4, 1)) << "the atom index follows";
}

// Facts that carry neither mark 1 nor 2 never move; facts already at 2 before
// marking are moved by the restore only.
TEST(RedrawMarking, OtherMarksBehaveAsTheLoopsSay) {
    FactStore s;
    for (AtomLocation f : {at(1, 1), at(2, 2), at(3, 0), at(4, 1)}) s.atomlocation.append(f);

    std::vector<AtomLocation> taken = s.mark_for_drawing();
    EXPECT_EQ(taken, (std::vector{at(1, 2), at(4, 2)}));
    EXPECT_EQ(s.atomlocation.all(), (std::vector{at(2, 2), at(3, 0), at(1, 2), at(4, 2)}));

    s.restore_marks();
    EXPECT_EQ(s.atomlocation.all(), (std::vector{at(4, 1), at(1, 1), at(2, 1), at(3, 0)}));
}

// Random lists with marks 0 to 3, repeated atom numbers (a loaded file may
// hold two positions for one atom) and holes left by earlier removals,
// against the literal loops.
TEST(RedrawMarking, MatchesTheLiteralLoopsOnMixedLists) {
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        std::uniform_int_distribution<int> length(0, 40), atom(1, 12), mark(0, 3), op(0, 3);
        FactStore fast;
        int n = length(rng);
        for (int i = 0; i < n; ++i) {
            AtomLocation f{static_cast<int16_t>(atom(rng)), L{static_cast<int16_t>(i), 0, 0},
                           static_cast<int16_t>(mark(rng))};
            switch (op(rng)) {
                case 0: fast.atomlocation.prepend(f); break;
                case 3: fast.atomlocation.remove_all_of_atom(f.atom); break;
                default: fast.atomlocation.append(f); break;
            }
        }
        FactStore literal = fast;

        EXPECT_EQ(fast.mark_for_drawing(), mark_literally(literal)) << "round " << round;
        EXPECT_EQ(fast.atomlocation.all(), literal.atomlocation.all()) << "round " << round;

        fast.restore_marks();
        restore_literally(literal);
        EXPECT_EQ(fast.atomlocation.all(), literal.atomlocation.all()) << "round " << round;

        for (int16_t a = 1; a <= 12; ++a) {
            std::vector<AtomLocation> scanned =
                literal.atomlocation.all_matching([&](const AtomLocation& f) { return f.atom == a; });
            EXPECT_EQ(fast.atomlocation.all_of_atom(a), scanned)
                << "index of atom " << a << ", round " << round;
        }
        if (HasFailure()) return;
    }
}

// A pass that reads no mark between marking and restoring does both at
// once. Against the two calls on the same random lists: every fourth list
// is only appended to with every mark 1 (the usual model, which the list
// turns round in place, chains of repeated atoms and all), every other one
// has mark 1 throughout, the rest mixed marks; each list has two passes.
TEST(RedrawMarking, MarkAndRestoreMatchesMarkingThenRestoring) {
    std::mt19937 rng(11);
    for (int round = 0; round < 200; ++round) {
        const bool appended_only = round % 4 == 0, every_mark_one = round % 2 == 0;
        std::uniform_int_distribution<int> length(0, 40), atom(1, 12), mark(0, 3), op(0, 3);
        FactStore fused;
        int n = length(rng);
        for (int i = 0; i < n; ++i) {
            AtomLocation f{static_cast<int16_t>(atom(rng)), L{static_cast<int16_t>(i), 0, 0},
                           static_cast<int16_t>(every_mark_one ? 1 : mark(rng))};
            switch (appended_only ? 1 : op(rng)) {
                case 0: fused.atomlocation.prepend(f); break;
                case 3: fused.atomlocation.remove_all_of_atom(f.atom); break;
                default: fused.atomlocation.append(f); break;
            }
        }
        FactStore apart = fused;
        for (int pass = 1; pass <= 2; ++pass) {
            std::vector<AtomLocation> seen;
            fused.mark_and_restore([&](const AtomLocation& f) { seen.push_back(f); });
            const std::vector<AtomLocation> taken = mark_literally(apart);
            restore_literally(apart);

            EXPECT_EQ(with_mark(seen, 2), taken) << "the facts taken, round " << round << " pass " << pass;
            EXPECT_EQ(fused.atomlocation.all(), apart.atomlocation.all())
                << "the list after, round " << round << " pass " << pass;
            for (int16_t a = 1; a <= 12; ++a)
                EXPECT_EQ(fused.atomlocation.all_of_atom(a), apart.atomlocation.all_of_atom(a))
                    << "index of atom " << a << ", round " << round << " pass " << pass;
            if (fused.atomlocation.empty()) continue;
            const AtomLocation first = fused.atomlocation.all().front();
            EXPECT_EQ(fused.location_of(first.atom), apart.location_of(first.atom))
                << "first position of atom " << first.atom << ", round " << round;
        }
        if (HasFailure()) return;
    }
}

// A pass moves every position to the back and then to the front. Done
// slot by slot that must leave nothing behind, or each pass of a large model
// would end in a compaction (or memory would grow with every redraw).
TEST(RedrawMarking, PassesLeaveNoSpareSlots) {
    FactStore s;
    std::vector<AtomLocation> start;
    for (int16_t n = 1; n <= 3000; ++n) {
        start.push_back(at(n, 1));
        s.atomlocation.append(start.back());
    }
    for (int pass = 1; pass <= 4; ++pass) {
        s.mark_for_drawing();
        s.restore_marks();
        EXPECT_EQ(FactListProbe::slots(s.atomlocation), start.size()) << "pass " << pass;
    }
    EXPECT_EQ(FactListProbe::compactions(s.atomlocation), 0u);
    EXPECT_EQ(s.atomlocation.all(), start) << "four passes restore the order";
}

}  // namespace
}  // namespace orbi
