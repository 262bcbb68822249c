#pragma once
// The models a person can go back to with Undo and forward to with Redo.
// Pure: it keeps copies of the fact store, and the caller puts them back and
// redraws.
//
// What counts as a change: a command changed the model when any fact other
// than `commandactive` and `viewshown` differs, with `atomlocation` compared
// as a set of facts. The command bar and the face column move with the arrow
// keys and every command sets the bar, so those two would fill the history
// with steps a person never sees; and every redraw reverses the order of the
// atom positions (V, R, most commands), which changes no atom. A step does
// keep the whole store, those facts and that order included, so Undo gives
// back the very model the command started from.
//
// Cost: one copy of the model per step, at most k_steps of each kind kept;
// the comparison is O(n log n) in the atom positions.
#include <cstddef>
#include <deque>
#include <vector>

#include "store/fact_store.h"

namespace orbi {

// Whether a command that turned `before` into `after` made a step (above).
bool changes_model(const FactStore& before, const FactStore& after);

class UndoHistory {
public:
    static constexpr std::size_t k_steps = 100;

    // A command changed the model from `before`. Drops the redo steps, and
    // the oldest step when k_steps are kept already.
    void record(FactStore before);

    // Puts the model before the last step into `model` and keeps the one it
    // replaces for redo. False, with `model` untouched, when there is none.
    bool undo(FactStore& model);
    // The way back of undo(): false, `model` untouched, when nothing was
    // undone since the last step.
    bool redo(FactStore& model);

    bool can_undo() const { return !undo_.empty(); }
    bool can_redo() const { return !redo_.empty(); }

private:
    std::deque<FactStore> undo_;   // oldest first
    std::vector<FactStore> redo_;  // the next redo last
};

}  // namespace orbi
