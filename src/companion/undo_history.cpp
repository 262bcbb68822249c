#include "companion/undo_history.h"

#include <algorithm>
#include <new>
#include <type_traits>
#include <unordered_set>
#include <utility>

namespace orbi {
namespace {

// Calls each(std::integral_constant<size_t, I>) for every kind I, in order.
template <class Each, std::size_t... I>
void each_kind(Each& each, std::index_sequence<I...>) {
    (each(std::integral_constant<std::size_t, I>{}), ...);
}
template <class Each>
void each_kind(Each&& each) {
    each_kind(each, std::make_index_sequence<fact_kinds::count>{});
}

template <std::size_t I>
const auto& list_at(const FactStore& s) {
    return s.*std::get<I>(fact_kinds::lists);
}
template <std::size_t I>
auto& list_at(FactStore& s) {
    return s.*std::get<I>(fact_kinds::lists);
}
template <std::size_t I>
const auto& list_at(const UndoHistory::Snapshot& s) {
    return *std::get<I>(s.lists).list;
}

template <class List>
std::vector<AtomLocation> by_atom(const List& locations) {
    std::vector<AtomLocation> all = locations.all();
    // Stable: an atom placed twice (never by a command) keeps its order, so
    // two such lists compare as stored.
    std::stable_sort(all.begin(), all.end(),
                     [](const AtomLocation& a, const AtomLocation& b) { return a.atom < b.atom; });
    return all;
}

template <class Before>
bool changes(const Before& before, const FactStore& after) {
    bool changed = false;
    each_kind([&](auto kind) {
        constexpr std::size_t I = decltype(kind)::value;
        using Fact = std::variant_alternative_t<I, AnyFact>;
        if (changed || std::is_same_v<Fact, CommandActive> || std::is_same_v<Fact, ViewShown>) return;
        const auto& was = list_at<I>(before);
        const auto& is = list_at<I>(after);
        if (was == is) return;
        if constexpr (std::is_same_v<Fact, AtomLocation>) {
            changed = by_atom(was) != by_atom(is);
        } else {
            changed = true;
        }
    });
    return changed;
}

// The newest step's list of kind I when it equals `list`; null when not, or no step.
template <std::size_t I, class Steps, class List>
const auto* equal_in(const Steps& steps, const List& list) {
    const auto* kept = steps.empty() ? nullptr : &std::get<I>(steps.back().lists);
    return kept && *kept->list == list ? kept : nullptr;
}

}  // namespace

bool changes_model(const FactStore& before, const FactStore& after) {
    return changes(before, after);
}

UndoHistory::Snapshot UndoHistory::take(const FactStore& model) const {
    Snapshot taken;
    each_kind([&](auto kind) {
        constexpr std::size_t I = decltype(kind)::value;
        const auto& list = list_at<I>(model);
        auto& kept = std::get<I>(taken.lists);
        if (const auto* same = equal_in<I>(undo_, list)) {
            kept = *same;
        } else if (const auto* same_redo = equal_in<I>(redo_, list)) {
            kept = *same_redo;
        } else {
            kept.list = std::make_shared<std::remove_cvref_t<decltype(list)>>(list.dense_copy());
            kept.bytes = kept.list->bytes();
        }
    });
    return taken;
}

std::optional<UndoHistory::Snapshot> UndoHistory::take_before(const FactStore& model, bool& cleared) {
    try {
        return take(model);
    } catch (const std::bad_alloc&) {
    }
    cleared = clear() || cleared;
    try {
        return take(model);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

bool UndoHistory::record_if_changed(Snapshot before, const FactStore& now) {
    if (!changes(before, now)) return false;
    // The only step that can fail comes first.
    undo_.emplace_back();
    undo_.back() = std::move(before);
    redo_.clear();
    if (undo_.size() > limits_.steps) undo_.pop_front();
    keep_to_bound(now);
    return true;
}

bool UndoHistory::record_if_changed(const FactStore& before, const FactStore& now) {
    return record_if_changed(take(before), now);
}

// Moves the model to the far end of `to` and the newest step of `from` into
// the model. Where the model's list equals the step's, the model keeps its
// own and `to` shares the step's; else `to` shares its neighbour's when
// equal, or takes the model's; the step's list goes into the model, moved
// when no other step shares it. Everything that can fail is done before the
// first move.
template <class From, class To>
bool UndoHistory::step_over(From& from, To& to, FactStore& model) {
    if (from.empty()) return false;
    Snapshot& step = from.back();
    Snapshot left;    // what `to` gets
    Snapshot copies;  // lists of the step that others share, copied for the model
    each_kind([&](auto kind) {
        constexpr std::size_t I = decltype(kind)::value;
        using List = std::remove_cvref_t<decltype(list_at<I>(model))>;
        auto& mine = list_at<I>(model);
        auto& theirs = std::get<I>(step.lists);
        auto& kept = std::get<I>(left.lists);
        if (*theirs.list == mine) {
            kept = theirs;
            return;
        }
        if (const auto* same = equal_in<I>(to, mine)) {
            kept = *same;
        } else {
            kept.list = std::make_shared<List>();
        }
        if (theirs.list.use_count() > 1)
            std::get<I>(copies.lists).list = std::make_shared<List>(theirs.list->dense_copy());
    });
    to.emplace_back();
    // Nothing below allocates.
    each_kind([&](auto kind) {
        constexpr std::size_t I = decltype(kind)::value;
        auto& mine = list_at<I>(model);
        auto& theirs = std::get<I>(step.lists);
        auto& kept = std::get<I>(left.lists);
        if (kept.list == theirs.list) return;
        if (kept.list.use_count() == 1) {
            *kept.list = std::move(mine);
            kept.bytes = kept.list->bytes();
        }
        auto& copy = std::get<I>(copies.lists).list;
        mine = copy ? std::move(*copy) : std::move(*theirs.list);
    });
    to.back() = std::move(left);
    from.pop_back();
    keep_to_bound(model);
    return true;
}

bool UndoHistory::undo(FactStore& model) {
    return step_over(undo_, redo_, model);
}

bool UndoHistory::redo(FactStore& model) {
    return step_over(redo_, undo_, model);
}

bool UndoHistory::clear() {
    const bool had = steps() > 0;
    // clear(), not a swap with a new deque: that would allocate, and this
    // is what runs when nothing can.
    undo_.clear();
    redo_.clear();
    return had;
}

std::size_t UndoHistory::bytes() const {
    std::unordered_set<const void*> counted;
    std::size_t total = 0;
    auto count = [&](const Snapshot& step) {
        each_kind([&](auto kind) {
            const auto& kept = std::get<decltype(kind)::value>(step.lists);
            if (counted.insert(kept.list.get()).second) total += sizeof(*kept.list) + kept.bytes;
        });
    };
    for (const Snapshot& step : undo_) count(step);
    for (const Snapshot& step : redo_) count(step);
    return total;
}

std::size_t UndoHistory::limit(const FactStore& model) const {
    return std::max(limits_.floor_bytes, limits_.model_multiple * model.bytes());
}

void UndoHistory::keep_to_bound(const FactStore& model) {
    const std::size_t most = limit(model);
    try {
        while (steps() > 1 && bytes() > most) {
            if (undo_.size() > redo_.size()) {
                undo_.pop_front();
            } else {
                redo_.pop_front();
            }
        }
    } catch (const std::bad_alloc&) {
        // Too short of memory to count the steps: then they are better freed.
        clear();
    }
}

}  // namespace orbi
