/*
 * Decides whether a command made an undo step, and keeps the stores to go back and forth between.
 * undo() and redo() each move the current model onto the other stack and take the top of their
 * own, so a store passes between the two stacks without a fresh copy.
 */
#include "host/undo_history.h"

#include <algorithm>
#include <utility>

namespace orbi {
namespace {

std::vector<AtomLocation> by_atom(const FactStore& s) {
    std::vector<AtomLocation> all = s.atomlocation.all();
    // Stable: an atom placed twice (never by a command) keeps its order, so
    // two such lists compare as stored.
    std::stable_sort(all.begin(), all.end(),
                     [](const AtomLocation& a, const AtomLocation& b) { return a.atom < b.atom; });
    return all;
}

}  // namespace

bool changes_model(const FactStore& before, const FactStore& after) {
    if (before.chemical_name != after.chemical_name || before.chemical != after.chemical ||
        before.grid != after.grid || before.number != after.number || before.atom_count != after.atom_count ||
        before.bondlist != after.bondlist || before.valencelist != after.valencelist ||
        before.addfile != after.addfile)
        return true;
    // Equal as stored means equal as a set, so only lists whose order differs pay for copying and
    // sorting both.
    if (before.atomlocation == after.atomlocation) return false;
    return by_atom(before) != by_atom(after);
}

void UndoHistory::record(FactStore before) {
    // A new step makes the undone ones unreachable, so they are dropped before it is kept.
    redo_.clear();
    undo_.push_back(std::move(before));
    if (undo_.size() > k_steps) undo_.pop_front();
}

bool UndoHistory::undo(FactStore& model) {
    if (undo_.empty()) return false;
    redo_.push_back(std::move(model));
    model = std::move(undo_.back());
    undo_.pop_back();
    return true;
}

bool UndoHistory::redo(FactStore& model) {
    if (redo_.empty()) return false;
    undo_.push_back(std::move(model));
    model = std::move(redo_.back());
    redo_.pop_back();
    return true;
}

}  // namespace orbi
