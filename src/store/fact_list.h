#pragma once
// An ordered list of the facts of one kind.
//
// Facts only ever enter a list at the front or at the back, and the busiest
// users do little else: a drawing pass takes every atom position out and puts
// it back at the other end, twice, and a load appends 100,000 facts. So the
// facts sit in two arrays of slots that grow away from each other: `front_`
// holds the prepended facts (its last slot is the front of the list) and
// `back_` the appended ones. A slot's key is its place in list order:
// back_[i] has key i and front_[i] key -1 - i, so keys rise in list order and
// stay put while the list grows at either end. An empty list starts again at
// key 0.
//
// Removing a fact leaves a tombstone (an empty slot). Tombstones at the outer
// ends go at once (popped off front_ or back_, or passed over by `back_lo_`,
// where back_'s live part begins), so the first fact is always at hand and a
// fact moved from one end to the other leaves nothing behind. Walks skip the
// tombstones inside. When the slots no longer holding a fact outnumber the
// live facts two to one (plus a little, so tiny lists are left alone), the
// list is compacted: the live facts move to fresh slots 0..n-1 and the atom
// index is rebuilt. Memory and walks thus stay O(live facts), and each
// operation costs O(1) amortised besides what it visits.
//
// Kinds whose facts belong to an atom (`chemical`, `atomlocation`,
// `valencelist`) name an atom-key policy as the second template argument: a
// type with `static int16_t atom(const Fact&)`. The list then also threads
// each atom's facts together in list order: every slot holds the keys of the
// atom's previous and next fact, and a table indexed by atom number holds the
// first and last key of each atom. The *_of_atom operations follow that
// chain, so they touch only that atom's facts (O(1 + k) for k facts of the
// atom) while "first" still means first in list order. A 10,000-atom model
// has 90,000 `chemical` facts; scanning all of them per atom would make
// drawing and loading quadratic. The table covers only the range of atom
// numbers seen (1..n for a model), is allocated with the first fact, and
// costs nothing for lists that have no index.
//
// Ownership and copies: the list owns its facts. Everything read out is a
// copy; visitors get const references that are valid only during the call.
// A visitor must not change the list it walks; callers that change facts
// while walking take a snapshot with all() or all_of_atom() first (the walk
// then sees the list as it was when the walk began). Keys are positions, not
// addresses, so a copied list works as it is; a moved-from list is empty.
//
// Failure: the operations that can find nothing return false or nullopt and
// leave the list unchanged.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "store/slot_array.h"

namespace orbi {

// What a visitor returns to go on or to end a walk early. A visitor that
// returns void sees every fact.
enum class Visit { next, stop };

// The second template argument of FactList for kinds that have no atom index.
struct NoAtomIndex {};

class FactStore;
// Lets the store's tests look at the slots behind a list; nothing else may.
struct FactListProbe;

template <class Fact, class AtomKey = NoAtomIndex>
class FactList {
public:
    static constexpr bool indexed = !std::is_same_v<AtomKey, NoAtomIndex>;

    FactList() = default;
    FactList(const FactList&) = default;
    FactList& operator=(const FactList&) = default;
    FactList(FactList&& other) noexcept { swap(other); }
    FactList& operator=(FactList&& other) noexcept {
        FactList taken(std::move(other));
        swap(taken);
        return *this;
    }

    // The same facts in the same order in fresh slots: no tombstones and no
    // spare room, so it holds the least memory a copy can. Every operation
    // treats it as it treats this list. O(n).
    FactList dense_copy() const {
        FactList copy;
        walk([&](Key, const Fact& fact) {
            copy.add_back(Fact(fact));
            return false;
        });
        return copy;
    }

    // Store a copy at the front / at the back.
    void prepend(Fact fact) { add_front(std::move(fact)); }
    void append(Fact fact) { add_back(std::move(fact)); }

    // Makes the next fact where it will stay, at the back: fill(Fact&) gets
    // a default fact already in its slot and says whether to keep it. One
    // not kept, or a fill that throws, leaves the list as it was. A fact
    // read field by field from a file is thus written once, not built
    // aside and moved in. `fill` must not touch the list.
    template <class Fill>
    bool append_filled(Fill&& fill) {
        Slot& made = back_.emplace_back();
        bool keep = false;
        try {
            keep = fill(*made.fact);
        } catch (...) {
            back_.pop_back();
            throw;
        }
        if (!keep) {
            back_.pop_back();
            return false;
        }
        ++live_;
        if constexpr (indexed) {
            const Key key = static_cast<Key>(back_.size() - 1);
            link_last(key, AtomKey::atom(*made.fact));
        }
        return true;
    }

    // Remove the first fact whatever its fields; false when the list is empty.
    bool remove_first() {
        if (live_ == 0) return false;
        erase(first_key());
        compact_if_sparse();
        return true;
    }

    // Remove every fact; never fails.
    void remove_all() { FactList().swap(*this); }

    // Remove the first fact, in list order, for which pred(fact) holds.
    template <class Pred>
    bool remove_matching(Pred&& pred) {
        Key found = k_none;
        walk([&](Key key, const Fact& fact) {
            if (!pred(fact)) return false;
            found = key;
            return true;
        });
        if (found == k_none) return false;
        erase(found);
        compact_if_sparse();
        return true;
    }

    std::optional<Fact> first() const {
        if (live_ == 0) return std::nullopt;
        return *slot(first_key()).fact;
    }

    // A copy of the first fact, in list order, for which pred(fact) holds.
    template <class Pred>
    std::optional<Fact> find_first(Pred&& pred) const {
        const Fact* found = nullptr;
        walk([&](Key, const Fact& fact) {
            if (!pred(fact)) return false;
            found = &fact;
            return true;
        });
        if (!found) return std::nullopt;
        return *found;
    }

    // Walk the facts in list order; true when the visitor stopped the walk.
    template <class Visitor>
    bool for_each(Visitor&& visit) const {
        return walk([&](Key, const Fact& fact) { return visit_one(visit, fact); });
    }

    std::vector<Fact> all() const {
        std::vector<Fact> out;
        out.reserve(live_);
        walk([&](Key, const Fact& fact) {
            out.push_back(fact);
            return false;
        });
        return out;
    }

    template <class Pred>
    std::vector<Fact> all_matching(Pred&& pred) const {
        std::vector<Fact> out;
        walk([&](Key, const Fact& fact) {
            if (pred(fact)) out.push_back(fact);
            return false;
        });
        return out;
    }

    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }

    // The heap this list holds, in bytes: every slot it has room for (live,
    // tombstone or spare), the atom index's capacity, and what the facts
    // own themselves (heap_bytes(fact), found with the fact's type). Not the
    // list object itself, which lives wherever its owner put it. O(n).
    std::size_t bytes() const {
        std::size_t total = front_.bytes() + back_.bytes();
        if constexpr (indexed) total += index_.capacity() * sizeof(AtomFacts);
        walk([&](Key, const Fact& fact) {
            total += heap_bytes(fact);
            return false;
        });
        return total;
    }

    // The same operations restricted to the facts of one atom number; list
    // order among them is the list order of the whole kind.

    template <class Pred>
    std::optional<Fact> find_first_of_atom(int16_t atom, Pred&& pred) const requires indexed {
        const Fact* found = nullptr;
        walk_atom(atom, [&](Key, const Fact& fact) {
            if (!pred(fact)) return false;
            found = &fact;
            return true;
        });
        if (!found) return std::nullopt;
        return *found;
    }

    std::optional<Fact> find_first_of_atom(int16_t atom) const requires indexed {
        const AtomFacts* facts = facts_of(atom);
        if (!facts) return std::nullopt;
        return *slot(facts->first).fact;
    }

    // The same without a copy, for hot loops that only read: valid until the
    // list next changes; null when the atom has no fact.
    const Fact* first_of_atom(int16_t atom) const requires indexed {
        const AtomFacts* facts = facts_of(atom);
        return facts ? &*slot(facts->first).fact : nullptr;
    }

    template <class Visitor>
    bool for_each_of_atom(int16_t atom, Visitor&& visit) const requires indexed {
        return walk_atom(atom, [&](Key, const Fact& fact) { return visit_one(visit, fact); });
    }

    std::vector<Fact> all_of_atom(int16_t atom) const requires indexed {
        std::vector<Fact> out;
        if (const AtomFacts* facts = facts_of(atom)) out.reserve(facts->count);
        walk_atom(atom, [&](Key, const Fact& fact) {
            out.push_back(fact);
            return false;
        });
        return out;
    }

    template <class Pred>
    bool remove_matching_of_atom(int16_t atom, Pred&& pred) requires indexed {
        Key found = k_none;
        walk_atom(atom, [&](Key key, const Fact& fact) {
            if (!pred(fact)) return false;
            found = key;
            return true;
        });
        if (found == k_none) return false;
        erase(found, atom);
        compact_if_sparse();
        return true;
    }

    // Remove every fact of the atom; the number removed.
    std::size_t remove_all_of_atom(int16_t atom) requires indexed {
        const AtomFacts* facts = facts_of(atom);
        if (!facts) return 0;
        const std::size_t n = facts->count;
        // Each erase takes the atom's first fact, so the chain is eaten from
        // its head; compaction waits until the chain is gone.
        for (std::size_t i = 0; i < n; ++i) erase(facts_of(atom)->first, atom);
        compact_if_sparse();
        return n;
    }

    // Equal when both hold equal facts in the same order.
    friend bool operator==(const FactList& a, const FactList& b) {
        if (a.live_ != b.live_) return false;
        Key at_b = b.live_ == 0 ? k_none : b.first_key();
        return !a.walk([&](Key, const Fact& fact) {
            if (!(fact == *b.slot(at_b).fact)) return true;
            at_b = b.next_key(at_b);
            return false;
        });
    }

private:
    friend class FactStore;  // for move_matching_to_back and _to_front
    friend struct FactListProbe;

    // Slot counts stay below three times the live facts (see compact_if_sparse),
    // so 32-bit keys hold any list that fits in memory.
    using Key = int32_t;
    static constexpr Key k_none = std::numeric_limits<Key>::min();
    // Dead slots a list may carry beyond twice its live facts before compacting.
    static constexpr std::size_t k_dead_allowance = 16;

    // The keys of the same atom's neighbours in list order.
    struct Links {
        Key prev = k_none;
        Key next = k_none;
    };
    struct NoLinks {};
    struct Slot {
        Slot() : fact(std::in_place) {}
        explicit Slot(Fact&& f) : fact(std::move(f)) {}
        std::optional<Fact> fact;  // empty: a tombstone
        [[no_unique_address]] std::conditional_t<indexed, Links, NoLinks> links;
    };
    // One atom's chain.
    struct AtomFacts {
        Key first = k_none;
        Key last = k_none;
        uint32_t count = 0;
    };
    struct NoIndex {};
    using Index = std::conditional_t<indexed, std::vector<AtomFacts>, NoIndex>;

    // The redraw marking's loops in one walk. Every fact for which pred holds
    // when the call begins is, in list order, removed, handed to change(Fact&),
    // and added again at the back / at the front. A fact re-added is never
    // looked at again. O(n) for the whole list.
    template <class Pred, class Change>
    void move_matching_to_back(Pred&& pred, Change&& change) {
        move_matching(pred, change, true);
    }
    template <class Pred, class Change>
    void move_matching_to_front(Pred&& pred, Change&& change) {
        move_matching(pred, change, false);
    }

    template <class Pred, class Change>
    void move_matching(Pred& pred, Change& change, bool to_back) {
        // A drawing pass over a whole model meets only matching facts (every
        // mark 1, then every mark 2). Moving all of them to the back in list
        // order leaves the order as it was, and moving all to the front
        // reverses it, so both are done without unlinking and relinking
        // each fact. `change` must keep a fact's atom number.
        if (live_ > 0 && !walk([&](Key, const Fact& fact) { return !pred(fact); })) {
            for (std::size_t i = front_.size(); i-- > 0;)
                if (front_[i].fact) change_keeping_atom(change, *front_[i].fact);
            for (std::size_t i = back_lo_; i < back_.size(); ++i)
                if (back_[i].fact) change_keeping_atom(change, *back_[i].fact);
            if (!to_back) reverse();
            return;
        }
        // Facts re-added at the back come after every fact that was there at
        // the start, and those re-added at the front before the walk, so the
        // walk meets exactly the facts of the start, `left` of them.
        std::size_t left = live_;
        for (Key key = left ? first_key() : k_none; left > 0; --left) {
            // Taken before the list changes: removing and adding never change
            // the key of a live fact, so it stays good.
            const Key next = left > 1 ? next_key(key) : k_none;
            std::optional<Fact>& stored = slot(key).fact;
            if (pred(std::as_const(*stored))) {
                Fact fact = std::move(*stored);
                if constexpr (indexed) {
                    erase(key, AtomKey::atom(fact));
                } else {
                    erase(key);
                }
                change(fact);
                if (to_back) {
                    add_back(std::move(fact));
                } else {
                    add_front(std::move(fact));
                }
            }
            key = next;
        }
        compact_if_sparse();
    }

    template <class Change>
    static void change_keeping_atom(Change& change, Fact& fact) {
        if constexpr (indexed) {
            [[maybe_unused]] const int16_t atom = AtomKey::atom(fact);
            change(fact);
            assert(AtomKey::atom(fact) == atom && "a moved fact keeps its atom");
        } else {
            change(fact);
        }
    }

    // The live facts in the opposite order, in fresh slots 0..n-1, with the
    // atom index rebuilt to match.
    void reverse() {
        if (front_.empty() && back_lo_ == 0 && dead_ == 0) {
            // Every slot of back_ live (the usual state after a pass):
            // reversed where it stands, no new slots.
            // Each atom's chain turns round with the list: the slot at key k
            // moves to n - 1 - k, its neighbours swap sides, and its atom's
            // first and last swap, all in two walks in memory order.
            const auto n = static_cast<Key>(back_.size());
            auto moved = [n](Key k) { return k == k_none ? k_none : n - 1 - k; };
            for (std::size_t i = 0, j = back_.size(); i + 1 < j; ++i, --j) std::swap(back_[i], back_[j - 1]);
            if constexpr (indexed) {
                for (std::size_t i = 0; i < back_.size(); ++i) {
                    Links& links = back_[i].links;
                    links = Links{moved(links.next), moved(links.prev)};
                }
                for (AtomFacts& facts : index_)
                    facts = AtomFacts{moved(facts.last), moved(facts.first), facts.count};
            }
            return;
        }
        SlotArray<Slot> reversed;
        for (std::size_t i = back_.size(); i-- > back_lo_;)
            if (back_[i].fact) reversed.emplace_back(std::move(*back_[i].fact));
        for (std::size_t i = 0; i < front_.size(); ++i)
            if (front_[i].fact) reversed.emplace_back(std::move(*front_[i].fact));
        SlotArray<Slot>().swap(front_);
        back_.swap(reversed);
        back_lo_ = 0;
        dead_ = 0;
        if constexpr (indexed) {
            std::fill(index_.begin(), index_.end(), AtomFacts{});
            for (std::size_t i = 0; i < back_.size(); ++i)
                link_last(static_cast<Key>(i), AtomKey::atom(*back_[i].fact));
        }
    }

    template <class Visitor>
    static bool visit_one(Visitor& visit, const Fact& fact) {
        if constexpr (std::is_void_v<std::invoke_result_t<Visitor&, const Fact&>>) {
            visit(fact);
            return false;
        } else {
            return visit(fact) == Visit::stop;
        }
    }

    Slot& slot(Key key) {
        return key < 0 ? front_[static_cast<std::size_t>(-1 - key)] : back_[static_cast<std::size_t>(key)];
    }
    const Slot& slot(Key key) const {
        return key < 0 ? front_[static_cast<std::size_t>(-1 - key)] : back_[static_cast<std::size_t>(key)];
    }

    // The first live key; only for a non-empty list. The outer end of front_
    // is never a tombstone, and back_lo_ never rests on one.
    Key first_key() const {
        return front_.empty() ? static_cast<Key>(back_lo_) : -static_cast<Key>(front_.size());
    }

    // The live key after `key` in list order, k_none after the last.
    Key next_key(Key key) const {
        for (;;) {
            ++key;
            if (key == 0) key = static_cast<Key>(back_lo_);
            if (key >= static_cast<Key>(back_.size())) return k_none;
            if (slot(key).fact) return key;
        }
    }

    void add_front(Fact&& fact) {
        front_.emplace_back(std::move(fact));
        ++live_;
        if constexpr (indexed) {
            const Key key = -static_cast<Key>(front_.size());
            link_first(key, AtomKey::atom(*front_.back().fact));
        }
    }
    void add_back(Fact&& fact) {
        back_.emplace_back(std::move(fact));
        ++live_;
        if constexpr (indexed) {
            const Key key = static_cast<Key>(back_.size() - 1);
            link_last(key, AtomKey::atom(*back_.back().fact));
        }
    }

    // Calls step(key, fact) for each live fact in list order until it returns
    // true; true when it did.
    template <class Step>
    bool walk(Step&& step) const {
        for (std::size_t i = front_.size(); i-- > 0;) {
            if (front_[i].fact && step(-1 - static_cast<Key>(i), *front_[i].fact)) return true;
        }
        for (std::size_t i = back_lo_; i < back_.size(); ++i) {
            if (back_[i].fact && step(static_cast<Key>(i), *back_[i].fact)) return true;
        }
        return false;
    }

    template <class Step>
    bool walk_atom(int16_t atom, Step&& step) const requires indexed {
        const AtomFacts* facts = facts_of(atom);
        for (Key key = facts ? facts->first : k_none; key != k_none;) {
            const Slot& s = slot(key);
            if (step(key, *s.fact)) return true;
            key = s.links.next;
        }
        return false;
    }

    void erase(Key key) {
        if constexpr (indexed) {
            erase(key, AtomKey::atom(*slot(key).fact));
        } else {
            bury(key);
        }
    }

    void erase(Key key, int16_t atom) requires indexed {
        AtomFacts& facts = index_[static_cast<std::size_t>(int32_t{atom} - atom_base_)];
        Links& links = slot(key).links;
        if (links.prev == k_none) {
            facts.first = links.next;
        } else {
            slot(links.prev).links.next = links.next;
        }
        if (links.next == k_none) {
            facts.last = links.prev;
        } else {
            slot(links.next).links.prev = links.prev;
        }
        --facts.count;
        bury(key);
    }

    // Leaves a tombstone; one at an outer end goes at once, with the
    // tombstones it uncovers. Never changes the key of a live fact, so keys
    // held by a caller stay valid.
    void bury(Key key) {
        assert(slot(key).fact && "only a live fact is buried");
        slot(key).fact.reset();
        --live_;
        if (key < 0) {
            if (static_cast<std::size_t>(-key) != front_.size()) {
                ++dead_;
                return;
            }
            front_.pop_back();
            while (!front_.empty() && !front_.back().fact) {
                front_.pop_back();
                --dead_;
            }
            return;
        }
        const auto at = static_cast<std::size_t>(key);
        if (at == back_lo_) {
            ++back_lo_;
            while (back_lo_ < back_.size() && !back_[back_lo_].fact) {
                ++back_lo_;
                --dead_;
            }
            if (back_lo_ == back_.size()) {
                // Nothing live in back_: appends start again at key 0, in the
                // slots already there.
                back_.clear();
                back_lo_ = 0;
            }
        } else if (at + 1 == back_.size()) {
            // back_[back_lo_] is live, so this stops before it.
            back_.pop_back();
            while (!back_.back().fact) {
                back_.pop_back();
                --dead_;
            }
        } else {
            ++dead_;
        }
    }

    // Compacts once tombstones and passed-over slots exceed twice the live
    // facts (plus a little). Twice, because a drawing pass moves every atom
    // position to the back and then to the front, which passes over up to
    // twice the list before back_ empties; a pass thus never compacts.
    void compact_if_sparse() {
        if (dead_ + back_lo_ > 2 * live_ + k_dead_allowance) compact();
    }

    void compact() {
        SlotArray<Slot> kept;
        for (std::size_t i = front_.size(); i-- > 0;) {
            if (front_[i].fact) kept.emplace_back(std::move(*front_[i].fact));
        }
        for (std::size_t i = back_lo_; i < back_.size(); ++i) {
            if (back_[i].fact) kept.emplace_back(std::move(*back_[i].fact));
        }
        SlotArray<Slot>().swap(front_);
        back_.swap(kept);
        back_lo_ = 0;
        dead_ = 0;
        ++compactions_;
        if constexpr (indexed) {
            std::fill(index_.begin(), index_.end(), AtomFacts{});
            for (std::size_t i = 0; i < back_.size(); ++i) {
                link_last(static_cast<Key>(i), AtomKey::atom(*back_[i].fact));
            }
        }
    }

    const AtomFacts* facts_of(int16_t atom) const requires indexed {
        // An atom below the table's base wraps to a huge offset.
        const auto at = static_cast<std::size_t>(int32_t{atom} - atom_base_);
        if (at >= index_.size() || index_[at].count == 0) return nullptr;
        return &index_[at];
    }

    // The atom's chain, growing the table to reach the atom when needed.
    AtomFacts& facts_for(int16_t atom) requires indexed {
        const auto at = static_cast<std::size_t>(int32_t{atom} - atom_base_);
        return at < index_.size() ? index_[at] : grow_index(atom);
    }

    AtomFacts& grow_index(int16_t atom) requires indexed {
        const int32_t a = atom;
        if (index_.empty()) {
            atom_base_ = std::min(a, 0);  // atoms count from 1: one table from 0 serves a model
        } else if (a < atom_base_) {
            // Grow downwards by at least the table's size, so a run of ever
            // lower atom numbers does not shift the table each time.
            const int32_t size = static_cast<int32_t>(index_.size());
            const int32_t base = std::max<int32_t>(INT16_MIN, std::min(a, atom_base_ - size));
            index_.insert(index_.begin(), static_cast<std::size_t>(atom_base_ - base), AtomFacts{});
            atom_base_ = base;
        }
        const auto at = static_cast<std::size_t>(a - atom_base_);
        if (at >= index_.size()) index_.resize(at + 1);
        return index_[at];
    }

    void link_first(Key key, int16_t atom) requires indexed {
        AtomFacts& facts = facts_for(atom);
        Links& links = slot(key).links;
        links.next = facts.first;
        if (facts.first == k_none) {
            facts.last = key;
        } else {
            slot(facts.first).links.prev = key;
        }
        facts.first = key;
        ++facts.count;
    }

    void link_last(Key key, int16_t atom) requires indexed {
        AtomFacts& facts = facts_for(atom);
        Links& links = slot(key).links;
        links.prev = facts.last;
        if (facts.last == k_none) {
            facts.first = key;
        } else {
            slot(facts.last).links.next = key;
        }
        facts.last = key;
        ++facts.count;
    }

    void swap(FactList& other) noexcept {
        front_.swap(other.front_);
        back_.swap(other.back_);
        std::swap(back_lo_, other.back_lo_);
        std::swap(live_, other.live_);
        std::swap(dead_, other.dead_);
        std::swap(compactions_, other.compactions_);
        std::swap(index_, other.index_);
        std::swap(atom_base_, other.atom_base_);
    }

    SlotArray<Slot> front_;    // prepended facts, newest last
    SlotArray<Slot> back_;     // appended facts, newest last
    std::size_t back_lo_ = 0;  // back_[0, back_lo_) hold no facts
    std::size_t live_ = 0;
    std::size_t dead_ = 0;  // tombstones in front_ and back_[back_lo_, end)
    std::size_t compactions_ = 0;
    [[no_unique_address]] Index index_;  // chain of atom number atom_base_ + i
    int32_t atom_base_ = 0;
};

}  // namespace orbi
