#pragma once
// The models a person can go back to with Undo and forward to with Redo.
// Pure: it keeps the models, and the caller puts them back and redraws.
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
// Memory: a step keeps each kind of fact as a list shared with its neighbour
// step (or with the step it came back from) where the two are equal, so a
// command that turns the model keeps only the new atom positions, and the
// lobe records, nine tenths of a large model, are kept once. Undo gives back
// equal lists, fact for fact in the same order, so the model written after
// an Undo is byte for byte the one written before the command.
//
// Bound: at most Limits::steps undo steps and as many redo steps, and
// bytes() never above limit(model) = max(floor_bytes, model_multiple x
// model.bytes()) for the model the person has now, measured after every
// change of the history. Over it, the steps farthest from the model go
// first (the oldest undo step, or the farthest redo step when more are on
// that side); the last step left stays even when it alone is larger than
// that, so the last command can always be undone, and the history then
// holds that one step: at most one model, the one the command started from.
//
// Failure: every operation that can run out of memory throws std::bad_alloc
// and leaves the history and the model as they were; clear() frees it all.
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "store/fact_kinds.h"
#include "store/fact_store.h"

namespace orbi {

// Whether a command that turned `before` into `after` made a step (above).
bool changes_model(const FactStore& before, const FactStore& after);

class UndoHistory {
    template <class Member>
    struct ListOf;
    template <class List>
    struct ListOf<List FactStore::*> {
        using type = List;
    };
    // One kind's facts as kept, with the bytes it holds (FactList::bytes).
    template <class List>
    struct Kept {
        std::shared_ptr<List> list;  // never changed while a step holds it
        std::size_t bytes = 0;
    };
    template <class Members>
    struct KeptLists;
    template <class... Members>
    struct KeptLists<std::tuple<Members...>> {
        using type = std::tuple<Kept<typename ListOf<Members>::type>...>;
    };

public:
    static constexpr std::size_t k_steps = 100;

    struct Limits {
        std::size_t steps = k_steps;
        std::size_t floor_bytes = std::size_t{8} << 20;
        std::size_t model_multiple = 4;
    };

    // A model as the history keeps it: every kind of fact, in the order of
    // fact_kinds::lists.
    struct Snapshot {
        typename KeptLists<std::remove_const_t<decltype(fact_kinds::lists)>>::type lists;
    };

    UndoHistory() = default;
    explicit UndoHistory(Limits limits) : limits_(limits) {}

    // What a step needs to give `model` back later, taken before a command:
    // a copy of each kind that differs from the steps next to the model.
    Snapshot take(const FactStore& model) const;
    // take() for the command loop, which must run the command whatever the
    // memory: when the copy runs out of memory the history is cleared
    // (`cleared` set when that freed a step) and the copy tried once more;
    // nullopt when that fails too, and the command then makes no step.
    std::optional<Snapshot> take_before(const FactStore& model, bool& cleared);

    // A command turned `before` into `now`: when changes_model says so,
    // drops the redo steps, keeps `before` as the newest undo step and
    // keeps to the bound; true when it did.
    bool record_if_changed(Snapshot before, const FactStore& now);
    // The same for a whole store (tests, and a caller that has one).
    bool record_if_changed(const FactStore& before, const FactStore& now);

    // Puts the model before the last step into `model` and keeps the one it
    // replaces for redo. False, with `model` untouched, when there is none.
    bool undo(FactStore& model);
    // The way back of undo(): false, `model` untouched, when nothing was
    // undone since the last step.
    bool redo(FactStore& model);

    bool can_undo() const { return !undo_.empty(); }
    bool can_redo() const { return !redo_.empty(); }
    std::size_t steps() const { return undo_.size() + redo_.size(); }

    // Frees every step; true when there was one.
    bool clear();

    // The bytes the steps hold, each shared list counted once.
    std::size_t bytes() const;
    // The most bytes() may be while `model` is the person's model (above).
    std::size_t limit(const FactStore& model) const;
    // bytes() within limit(model), or a single step left (above).
    bool within_bound(const FactStore& model) const { return steps() <= 1 || bytes() <= limit(model); }

private:
    template <class From, class To>
    bool step_over(From& from, To& to, FactStore& model);
    void keep_to_bound(const FactStore& model);

    Limits limits_;
    std::deque<Snapshot> undo_;  // oldest first
    std::deque<Snapshot> redo_;  // the next redo last
};

}  // namespace orbi
