// The undo history without a screen: how far back it goes, what a new change
// does to the redo steps, which changes of the store make a step, and how
// many bytes it keeps.
#include "companion/undo_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string_view>
#include <vector>

#include "support/allocation_budget.h"
#include "support/row_model.h"

namespace orbi {
namespace {

// A store told apart from others by its atom count.
FactStore numbered(int16_t n) {
    FactStore s;
    s.put_start_facts();
    s.set_atom_count(n);
    return s;
}

int16_t number_of(const FactStore& s) {
    return s.current_atom_count().value_or(-1);
}

TEST(UndoHistory, NothingToUndoOrRedoLeavesTheModel) {
    UndoHistory h;
    FactStore model = numbered(7);
    EXPECT_FALSE(h.can_undo());
    EXPECT_FALSE(h.can_redo());
    EXPECT_FALSE(h.undo(model)) << "no step recorded";
    EXPECT_FALSE(h.redo(model)) << "nothing undone";
    EXPECT_EQ(number_of(model), 7) << "the model stays";

    ASSERT_TRUE(h.record_if_changed(numbered(6), model));
    EXPECT_FALSE(h.redo(model)) << "a step, but nothing undone";
    EXPECT_EQ(number_of(model), 7);
}

TEST(UndoHistory, KeepsTheLastHundredStepsBothWays) {
    // Models 1 .. 102, each command changing n into n + 1.
    UndoHistory h;
    for (int16_t n = 1; n <= 101; ++n) ASSERT_TRUE(h.record_if_changed(numbered(n), numbered(n + 1)));
    FactStore model = numbered(102);

    for (int16_t want = 101; want >= 2; --want) {
        ASSERT_TRUE(h.undo(model)) << "undo to " << want;
        EXPECT_EQ(number_of(model), want) << "undo to " << want;
    }
    EXPECT_FALSE(h.can_undo()) << "the oldest of 101 steps is gone";
    EXPECT_FALSE(h.undo(model));
    EXPECT_EQ(number_of(model), 2) << "a refused undo leaves the model";

    for (int16_t want = 3; want <= 102; ++want) {
        ASSERT_TRUE(h.redo(model)) << "redo to " << want;
        EXPECT_EQ(number_of(model), want) << "redo to " << want;
    }
    EXPECT_FALSE(h.redo(model)) << "all redone";
    EXPECT_TRUE(h.undo(model)) << "and undone again";
    EXPECT_EQ(number_of(model), 101);
}

TEST(UndoHistory, ANewChangeAfterUndoDropsTheRedoSteps) {
    UndoHistory h;
    FactStore model = numbered(3);
    ASSERT_TRUE(h.record_if_changed(numbered(1), numbered(2)));
    ASSERT_TRUE(h.record_if_changed(numbered(2), model));
    ASSERT_TRUE(h.undo(model));
    ASSERT_TRUE(h.undo(model));
    ASSERT_EQ(number_of(model), 1);
    EXPECT_TRUE(h.can_redo());

    // A command changes model 1 into 4.
    ASSERT_TRUE(h.record_if_changed(model, numbered(4)));
    model = numbered(4);
    EXPECT_FALSE(h.can_redo()) << "models 2 and 3 are gone";
    EXPECT_FALSE(h.redo(model));
    ASSERT_TRUE(h.undo(model));
    EXPECT_EQ(number_of(model), 1) << "the step of the new change";
    EXPECT_FALSE(h.undo(model)) << "the undone steps were not kept below it";
}

// Two placed, bonded atoms.
FactStore two_atoms() {
    FactStore s;
    s.put_start_facts();
    s.chemical.append(Chemical{A{1, Symbol("H "), O{Symbol("1s"), 1, Symbol("\xE5"), 2}}});
    s.chemical.append(Chemical{A{2, Symbol("H "), O{Symbol("1s"), 1, Symbol("\xE5"), 1}}});
    s.atomlocation.append(AtomLocation{1, L{0, 0, 0, 0.375, 6.2832, 6.2832, 6.2832, 3848}, 1});
    s.atomlocation.append(AtomLocation{2, L{700, 0, 0, 0.375, 6.2832, 6.2832, 6.2832, 3848}, 1});
    s.set_atom_count(3);
    return s;
}

// A change of every kind of fact makes a step, but for the command bar and
// the face column, which only say where the person is. Each case names the
// kind it changes, and every kind has a case.
TEST(UndoHistory, WhichChangesMakeAStep) {
    struct Case {
        const char* kind;  // the one kind it changes; null for none, "*" for several
        const char* what;
        std::function<void(FactStore&)> change;
        bool step;
    };
    const Case cases[] = {
        {nullptr, "nothing", [](FactStore&) {}, false},
        {"commandactive", "the command bar moves", [](FactStore& s) { s.set_command(Symbol("Bond ")); },
         false},
        {"viewshown", "the face column moves", [](FactStore& s) { s.set_face(Symbol("Top")); }, false},
        {"atomlocation", "a redraw reverses the atom positions",
         [](FactStore& s) {
             s.mark_for_drawing();
             s.restore_marks();
         },
         false},
        {"atomlocation", "an atom moves",
         [](FactStore& s) {
             auto l = *s.location_of(2);
             l.l.x = 701;
             s.replace_atomlocation_append(l);
         },
         true},
        {"atomlocation", "an atom is still marked for drawing",
         [](FactStore& s) {
             auto l = *s.location_of(2);
             l.mark = 2;
             s.replace_atomlocation_append(l);
         },
         true},
        {"chemical", "a lobe record goes", [](FactStore& s) { s.remove_chemical(*s.chemical.first()); },
         true},
        {"atom_count", "the atom count", [](FactStore& s) { s.set_atom_count(4); }, true},
        {"chemical_name", "the name", [](FactStore& s) { s.set_chemical_name(Symbol("Hydrogen")); }, true},
        {"grid", "a Setup option", [](FactStore& s) { s.set_grid(0); }, true},
        {"number", "the counter", [](FactStore& s) { s.number.append(Number{7}); }, true},
        {"bondlist", "a bond candidate",
         [](FactStore& s) {
             s.bondlist.append(BondList{1, 1, 2, Symbol("1s"), Symbol("1s"), Symbol("\xE5")});
         },
         true},
        {"valencelist", "a valence",
         [](FactStore& s) {
             s.valencelist.append(ValenceList{1, 1, 1});
         },
         true},
        {"addfile", "an added file",
         [](FactStore& s) {
             s.addfile.append(AddFile{1, "B.DAT", 2, 3, 4, 0.5, 1.5, 2.5, 5});
         },
         true},
        {"*", "the model cleared", [](FactStore& s) { s.clear_model_facts(); }, true},
    };
    for (std::string_view kind : fact_kinds::names) {
        EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases),
                                [&](const Case& c) { return c.kind && c.kind == kind; }))
            << "no case changes " << kind;
    }
    for (const auto& c : cases) {
        const FactStore before = two_atoms();
        FactStore after = before;
        c.change(after);
        EXPECT_EQ(changes_model(before, after), c.step) << c.what;
        EXPECT_EQ(changes_model(after, before), c.step) << c.what << ", the other way";
        UndoHistory h;
        EXPECT_EQ(h.record_if_changed(before, after), c.step) << c.what << ", recorded";
        if (!c.kind || std::string_view(c.kind) == "*") continue;
        // The case changes its own kind and no other.
        fact_kinds::for_each_list(before, [&](const auto& list, std::size_t i) {
            using Fact = typename decltype(list.first())::value_type;
            EXPECT_EQ(!(list == fact_kinds::list_of<Fact>(after)), fact_kinds::names[i] == c.kind)
                << c.what << ": " << fact_kinds::names[i];
        });
    }
}

// The commands of the bound test, each turning model i - 1 into model i.
void rename_every_lobe(FactStore& s, int i) {
    for (const Chemical& f : s.chemical.all()) {
        s.remove_chemical(f);
        Chemical renamed = f;
        renamed.a.lobe.electrons = static_cast<int16_t>(i);
        s.chemical.prepend(renamed);
    }
}

void turn(FactStore& s, int i) {
    testing::turn_every_atom(s, static_cast<int16_t>(i));
    // A redraw follows, reversing the positions.
    s.mark_for_drawing();
    s.restore_marks();
}

void one_of_each(FactStore& s, int i) {
    switch (i % 4) {
        case 0: turn(s, i); break;
        case 1: s.set_chemical_name(Symbol("model " + std::to_string(i))); break;
        case 2: rename_every_lobe(s, i); break;
        default: s.valencelist.append(ValenceList{static_cast<int16_t>(i), 1, 1}); break;
    }
}

TEST(UndoHistory, KeepsToItsBoundAndGivesBackTheNewestModelsExactly) {
    struct Case {
        const char* what;
        void (*command)(FactStore&, int);
        std::size_t fewest_kept;  // steps
    };
    const Case cases[] = {
        // A step keeps the new positions only, so more fit in the bound
        // than the four whole models that copies would allow.
        {"rotations", turn, 10},
        {"every lobe record changes", rename_every_lobe, 2},
        {"commands of every kind", one_of_each, 6},
    };
    // No floor: four models of this one alone bound the history.
    const UndoHistory::Limits limits{UndoHistory::k_steps, 0, 4};
    for (const auto& c : cases) {
        UndoHistory h(limits);
        FactStore model = testing::row_model(2000);
        std::vector<FactStore> models{model};
        for (int i = 1; i <= 120; ++i) {
            UndoHistory::Snapshot before = h.take(model);
            c.command(model, i);
            ASSERT_TRUE(h.record_if_changed(std::move(before), model)) << c.what << " " << i;
            models.push_back(model);
            ASSERT_LE(h.bytes(), h.limit(model)) << c.what << " after " << i;
        }
        EXPECT_GE(h.steps(), c.fewest_kept) << c.what;
        EXPECT_LT(h.steps(), std::size_t{120}) << c.what << ": the bound, not the count, dropped steps";

        // Undoing keeps to the bound too, so the redo side may cost the
        // oldest steps; every model that comes back is the very one.
        std::size_t back = 0;
        while (h.undo(model)) {
            ++back;
            ASSERT_TRUE(model == models[models.size() - 1 - back]) << c.what << " undo " << back;
            ASSERT_LE(h.bytes(), h.limit(model)) << c.what << " undo " << back;
        }
        EXPECT_GE(back, c.fewest_kept) << c.what;
        std::size_t forward = 0;
        while (h.redo(model)) {
            ++forward;
            ASSERT_TRUE(model == models[models.size() - 1 - back + forward]) << c.what << " redo " << forward;
            ASSERT_LE(h.bytes(), h.limit(model)) << c.what << " redo " << forward;
        }
        EXPECT_GE(forward, std::size_t{1}) << c.what;
    }
}

TEST(UndoHistory, TheStepOfALargeModelStaysWhenTheModelShrinks) {
    // Clearing a large model leaves a small one; the step to undo it stays,
    // alone, though it is above four times the model now.
    UndoHistory h(UndoHistory::Limits{UndoHistory::k_steps, 0, 4});
    FactStore model = testing::row_model(2000);
    const FactStore large = model;
    ASSERT_TRUE(h.record_if_changed(h.take(numbered(1)), model));
    UndoHistory::Snapshot before = h.take(model);
    model.clear_model_facts();
    ASSERT_TRUE(h.record_if_changed(std::move(before), model));
    EXPECT_EQ(h.steps(), 1u);
    EXPECT_GT(h.bytes(), h.limit(model));
    EXPECT_TRUE(h.within_bound(model));
    ASSERT_TRUE(h.undo(model));
    EXPECT_TRUE(model == large);
}

TEST(UndoHistory, ACopyWithoutRoomFreesTheStepsOrMakesNone) {
    namespace budget = testing::allocation_budget;
    UndoHistory h;
    FactStore model = testing::row_model(2000);
    for (int16_t i = 1; i <= 20; ++i) {
        UndoHistory::Snapshot before = h.take(model);
        testing::turn_every_atom(model, i);
        ASSERT_TRUE(h.record_if_changed(std::move(before), model));
    }
    const FactStore turned = model;

    // The positions differ from the newest step, so they must be copied.
    bool cleared = false;
    budget::allow_only(0);
    std::optional<UndoHistory::Snapshot> taken = h.take_before(model, cleared);
    budget::lift();
    ASSERT_TRUE(taken) << "the freed steps made room";
    EXPECT_TRUE(cleared);
    EXPECT_FALSE(h.can_undo());
    testing::turn_every_atom(model, 1);
    ASSERT_TRUE(h.record_if_changed(std::move(*taken), model));
    ASSERT_TRUE(h.undo(model));
    EXPECT_TRUE(model == turned) << "the step taken after freeing is whole";

    // Nothing left to free: the command runs without a step.
    h.clear();
    cleared = false;
    budget::allow_only(0);
    taken = h.take_before(model, cleared);
    budget::lift();
    EXPECT_FALSE(taken);
    EXPECT_FALSE(cleared);
}

}  // namespace
}  // namespace orbi
