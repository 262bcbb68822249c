#pragma once
// An ordered list of the facts of one kind.
//
// Facts only ever enter a list at the front or at the back, so list order is
// kept as a 64-bit sequence key: a prepended fact takes one less than the
// current first key, an appended one one more than the current last key. The
// facts sit in a map by that key, which gives list-order walks and O(log n)
// removal of any one fact.
//
// Kinds whose facts belong to an atom (`chemical`, `atomlocation`,
// `valencelist`) name an atom-key policy as the second template argument: a
// type with `static int16_t atom(const Fact&)`. The list then also keeps, per
// atom number, that atom's facts by sequence key, so the *_of_atom operations
// touch only that atom's facts (O(log n + k) for k facts of the atom) while
// "first" still means first in list order. A 10,000-atom model has 90,000
// `chemical` facts; scanning all of them per atom would make drawing and
// loading quadratic.
//
// Ownership and copies: the list owns its facts. Everything read out is a
// copy; visitors get const references that are valid only during the call.
// A visitor must not change the list it walks; callers that change facts
// while walking take a snapshot with all() or all_of_atom() first (the walk
// then sees the list as it was when the walk began).
//
// Failure: the operations that can find nothing return false or nullopt and
// leave the list unchanged.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orbi {

// What a visitor returns to go on or to end a walk early. A visitor that
// returns void sees every fact.
enum class Visit { next, stop };

// The second template argument of FactList for kinds that have no atom index.
struct NoAtomIndex {};

template <class Fact, class AtomKey = NoAtomIndex>
class FactList {
public:
    static constexpr bool indexed = !std::is_same_v<AtomKey, NoAtomIndex>;

    FactList() = default;
    // The atom index points into the list's own storage, so a copy rebuilds it.
    FactList(const FactList& other) : entries_(other.entries_) { rebuild_index(); }
    FactList& operator=(const FactList& other) {
        if (this != &other) {
            entries_ = other.entries_;
            rebuild_index();
        }
        return *this;
    }
    // Moving hands over the map nodes themselves, so the index stays valid.
    FactList(FactList&& other) noexcept
        : entries_(std::move(other.entries_)), index_(std::move(other.index_)) {
        other.clear();
    }
    FactList& operator=(FactList&& other) noexcept {
        if (this != &other) {
            entries_ = std::move(other.entries_);
            index_ = std::move(other.index_);
            other.clear();
        }
        return *this;
    }

    // Store a copy at the front / at the back.
    void prepend(Fact fact) { insert(front_key(), entries_.begin(), std::move(fact), true); }
    void append(Fact fact) { insert(back_key(), entries_.end(), std::move(fact), false); }

    // Remove the first fact whatever its fields; false when the list is empty.
    bool remove_first() {
        if (entries_.empty()) return false;
        erase(entries_.begin());
        return true;
    }

    // Remove every fact; never fails.
    void remove_all() { clear(); }

    // Remove the first fact, in list order, for which pred(fact) holds.
    template <class Pred>
    bool remove_matching(Pred&& pred) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (pred(std::as_const(it->second))) {
                erase(it);
                return true;
            }
        }
        return false;
    }

    std::optional<Fact> first() const {
        if (entries_.empty()) return std::nullopt;
        return entries_.begin()->second;
    }

    // A copy of the first fact, in list order, for which pred(fact) holds.
    template <class Pred>
    std::optional<Fact> find_first(Pred&& pred) const {
        for (const auto& [key, fact] : entries_) {
            if (pred(fact)) return fact;
        }
        return std::nullopt;
    }

    // Walk the facts in list order; true when the visitor stopped the walk.
    template <class Visitor>
    bool for_each(Visitor&& visit) const {
        for (const auto& [key, fact] : entries_) {
            if (visit_one(visit, fact)) return true;
        }
        return false;
    }

    std::vector<Fact> all() const {
        std::vector<Fact> out;
        out.reserve(entries_.size());
        for (const auto& [key, fact] : entries_) out.push_back(fact);
        return out;
    }

    template <class Pred>
    std::vector<Fact> all_matching(Pred&& pred) const {
        std::vector<Fact> out;
        for (const auto& [key, fact] : entries_) {
            if (pred(fact)) out.push_back(fact);
        }
        return out;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // The same operations restricted to the facts of one atom number; list
    // order among them is the list order of the whole kind.

    template <class Pred>
    std::optional<Fact> find_first_of_atom(int16_t atom, Pred&& pred) const requires indexed {
        if (const AtomFacts* facts = facts_of(atom)) {
            for (const auto& [key, it] : *facts) {
                if (pred(std::as_const(it->second))) return it->second;
            }
        }
        return std::nullopt;
    }

    std::optional<Fact> find_first_of_atom(int16_t atom) const requires indexed {
        return find_first_of_atom(atom, [](const Fact&) { return true; });
    }

    template <class Visitor>
    bool for_each_of_atom(int16_t atom, Visitor&& visit) const requires indexed {
        if (const AtomFacts* facts = facts_of(atom)) {
            for (const auto& [key, it] : *facts) {
                if (visit_one(visit, std::as_const(it->second))) return true;
            }
        }
        return false;
    }

    std::vector<Fact> all_of_atom(int16_t atom) const requires indexed {
        std::vector<Fact> out;
        if (const AtomFacts* facts = facts_of(atom)) {
            out.reserve(facts->size());
            for (const auto& [key, it] : *facts) out.push_back(it->second);
        }
        return out;
    }

    template <class Pred>
    bool remove_matching_of_atom(int16_t atom, Pred&& pred) requires indexed {
        auto a = index_.find(atom);
        if (a == index_.end()) return false;
        for (auto& [key, it] : a->second) {
            if (pred(std::as_const(it->second))) {
                erase(it);  // may drop a->second; leave the loop at once
                return true;
            }
        }
        return false;
    }

    // Remove every fact of the atom; the number removed.
    std::size_t remove_all_of_atom(int16_t atom) requires indexed {
        auto a = index_.find(atom);
        if (a == index_.end()) return 0;
        std::size_t n = a->second.size();
        for (auto& [key, it] : a->second) entries_.erase(it);
        index_.erase(a);
        return n;
    }

    // Equal when both hold equal facts in the same order.
    friend bool operator==(const FactList& a, const FactList& b) {
        return std::equal(a.entries_.begin(), a.entries_.end(), b.entries_.begin(), b.entries_.end(),
                          [](const auto& x, const auto& y) { return x.second == y.second; });
    }

private:
    using Entries = std::map<int64_t, Fact>;
    using EntryIt = typename Entries::iterator;
    using AtomFacts = std::map<int64_t, EntryIt>;  // by sequence key, i.e. in list order
    struct NoIndex {};
    using Index = std::conditional_t<indexed, std::unordered_map<int16_t, AtomFacts>, NoIndex>;

    template <class Visitor>
    static bool visit_one(Visitor& visit, const Fact& fact) {
        if constexpr (std::is_void_v<std::invoke_result_t<Visitor&, const Fact&>>) {
            visit(fact);
            return false;
        } else {
            return visit(fact) == Visit::stop;
        }
    }

    // An empty list starts again at key 0, so keys stay far from the 64-bit
    // limits in any run.
    int64_t front_key() const { return entries_.empty() ? 0 : entries_.begin()->first - 1; }
    int64_t back_key() const { return entries_.empty() ? 0 : entries_.rbegin()->first + 1; }

    void insert(int64_t key, EntryIt hint, Fact&& fact, bool at_front) {
        EntryIt it = entries_.emplace_hint(hint, key, std::move(fact));
        if constexpr (indexed) {
            // The new key is an end of the whole list, so also of the atom's facts.
            AtomFacts& facts = index_[AtomKey::atom(it->second)];
            facts.emplace_hint(at_front ? facts.begin() : facts.end(), key, it);
        }
    }

    void erase(EntryIt it) {
        if constexpr (indexed) {
            auto a = index_.find(AtomKey::atom(it->second));
            assert(a != index_.end() && "every stored fact is in the atom index");
            a->second.erase(it->first);
            if (a->second.empty()) index_.erase(a);
        }
        entries_.erase(it);
    }

    const AtomFacts* facts_of(int16_t atom) const {
        auto a = index_.find(atom);
        return a == index_.end() ? nullptr : &a->second;
    }

    void clear() {
        entries_.clear();
        if constexpr (indexed) index_.clear();
    }

    void rebuild_index() {
        if constexpr (indexed) {
            index_.clear();
            for (auto it = entries_.begin(); it != entries_.end(); ++it) {
                AtomFacts& facts = index_[AtomKey::atom(it->second)];
                facts.emplace_hint(facts.end(), it->first, it);
            }
        }
    }

    Entries entries_;
    [[no_unique_address]] Index index_;
};

}  // namespace orbi
