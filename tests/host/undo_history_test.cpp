// The undo history without a screen: how far back it goes, what a new change
// does to the redo steps, and which changes of the store make a step.
#include "host/undo_history.h"

#include <gtest/gtest.h>

#include <functional>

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
    // A missing atom count reads as -1, which no wanted number in these tests matches, so a lost
    // count fails the comparisons.
    return s.current_atom_count().value_or(-1);
}

TEST(UndoHistory, NothingToUndoOrRedoLeavesTheModel) {
    UndoHistory h;
    FactStore model = numbered(7);
    EXPECT_FALSE(h.can_undo());
    EXPECT_FALSE(h.can_redo());
    // Both refusals return false, and neither may touch the model.
    EXPECT_FALSE(h.undo(model)) << "no step recorded";
    EXPECT_FALSE(h.redo(model)) << "nothing undone";
    EXPECT_EQ(number_of(model), 7) << "the model stays";

    // Recording gives undo a step, but redo still has none, because redo steps come only from
    // undoing.
    h.record(numbered(6));
    EXPECT_FALSE(h.redo(model)) << "a step, but nothing undone";
    EXPECT_EQ(number_of(model), 7);
}

TEST(UndoHistory, KeepsTheLastHundredStepsBothWays) {
    // Models 1 .. 102, each command changing n into n + 1.
    UndoHistory h;
    // 101 records go into a history that keeps 100 steps, so the record of model 1 falls off the
    // far end and undo stops at model 2.
    for (int16_t n = 1; n <= 101; ++n) h.record(numbered(n));
    FactStore model = numbered(102);

    // Each undo hands back the newest recorded store, so 102 becomes 101, then 100, and reaches 2
    // after exactly 100 undos.
    for (int16_t want = 101; want >= 2; --want) {
        ASSERT_TRUE(h.undo(model)) << "undo to " << want;
        EXPECT_EQ(number_of(model), want) << "undo to " << want;
    }
    EXPECT_FALSE(h.can_undo()) << "the oldest of 101 steps is gone";
    EXPECT_FALSE(h.undo(model));
    EXPECT_EQ(number_of(model), 2) << "a refused undo leaves the model";

    // The 100 undos left 100 redo steps, holding the models undone from, so redo runs from 3 to
    // 102 and reaches as deep as the undo side.
    for (int16_t want = 3; want <= 102; ++want) {
        ASSERT_TRUE(h.redo(model)) << "redo to " << want;
        EXPECT_EQ(number_of(model), want) << "redo to " << want;
    }
    EXPECT_FALSE(h.redo(model)) << "all redone";
    // After a full redo the undo side is whole again, so one undo goes back from 102 to 101.
    EXPECT_TRUE(h.undo(model)) << "and undone again";
    EXPECT_EQ(number_of(model), 101);
}

TEST(UndoHistory, ANewChangeAfterUndoDropsTheRedoSteps) {
    UndoHistory h;
    FactStore model = numbered(3);
    // With history 1, 2 and model 3, two undos bring the model to 1 and leave 2 and 3 as redo
    // steps.
    h.record(numbered(1));
    h.record(numbered(2));
    ASSERT_TRUE(h.undo(model));
    ASSERT_TRUE(h.undo(model));
    ASSERT_EQ(number_of(model), 1);
    EXPECT_TRUE(h.can_redo());

    // A command changes model 1 into 4.
    h.record(model);
    // record takes the store as it is before the change, so it is called before the command's
    // result lands in the model.
    model = numbered(4);
    EXPECT_FALSE(h.can_redo()) << "models 2 and 3 are gone";
    EXPECT_FALSE(h.redo(model));
    // Only the one new step can be undone: 2 and 3 did not move from the redo side onto the undo
    // side.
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
    // Both locations carry mark 1, and atom 2 sits at x 700; the cases below change that x to 701
    // and that mark to 2.
    s.atomlocation.append(AtomLocation{1, L{0, 0, 0, 0.375, 6.2832, 6.2832, 6.2832, 3848}, 1});
    s.atomlocation.append(AtomLocation{2, L{700, 0, 0, 0.375, 6.2832, 6.2832, 6.2832, 3848}, 1});
    // The count case sets 4 here to make a step.
    s.set_atom_count(3);
    return s;
}

TEST(UndoHistory, WhichChangesMakeAStep) {
    struct Case {
        const char* what;
        std::function<void(FactStore&)> change;
        bool step;
    };
    // Each case edits a copy of two_atoms and states whether the edit must count as a change of
    // the model, one that earns an undo step.
    const Case cases[] = {
        {"nothing", [](FactStore&) {}, false},
        {"the command bar moves", [](FactStore& s) { s.set_command(Symbol("Bond ")); }, false},
        {"the face column moves", [](FactStore& s) { s.set_face(Symbol("Top")); }, false},
        {"a redraw reverses the atom positions",
         [](FactStore& s) {
             // Marking for drawing and then restoring the marks must give back a model that
             // compares equal, so a redraw leaves no step.
             s.mark_for_drawing();
             s.restore_marks();
         },
         false},
        {"an atom moves",
         [](FactStore& s) {
             // Copies atom 2's location, moves x from 700 to 701 and writes it back.
             auto l = *s.location_of(2);
             l.l.x = 701;
             s.replace_atomlocation_append(l);
         },
         true},
        {"an atom is still marked for drawing",
         [](FactStore& s) {
             // A mark left at 2 instead of two_atoms' 1 counts as a change, unlike the
             // marked-then-restored redraw above.
             auto l = *s.location_of(2);
             l.mark = 2;
             s.replace_atomlocation_append(l);
         },
         true},
        {"a lobe record goes", [](FactStore& s) { s.remove_chemical(*s.chemical.first()); }, true},
        {"the atom count", [](FactStore& s) { s.set_atom_count(4); }, true},
        {"the name", [](FactStore& s) { s.set_chemical_name(Symbol("Hydrogen")); }, true},
        {"a Setup option", [](FactStore& s) { s.set_grid(0); }, true},
        {"a valence",
         [](FactStore& s) {
             s.valencelist.append(ValenceList{1, 1, 1});
         },
         true},
        {"the model cleared", [](FactStore& s) { s.clear_model_facts(); }, true},
    };
    for (const auto& c : cases) {
        // A fresh before for each case keeps one case's edit from leaking into the next; after
        // starts as an exact copy of it.
        const FactStore before = two_atoms();
        FactStore after = before;
        c.change(after);
        // changes_model is checked in both orders, so its answer must not depend on which store is
        // the older.
        EXPECT_EQ(changes_model(before, after), c.step) << c.what;
        EXPECT_EQ(changes_model(after, before), c.step) << c.what << ", the other way";
    }
}

}  // namespace
}  // namespace orbi
