/*
 * Assigns each bond's sigma and pi pairs to pairs of free records, with each record carrying at
 * most one pair. place_bond_records adds one Demand per pair, sigma first, and asks the Matcher to
 * place it at the best bond type it can reach. The Matcher keeps holder_ in step with each
 * demand's placed pair and logs every change, so a failed search is rolled back exactly. augment
 * tries free records first, then evicts the holders of a wanted record and places them again, each
 * no worse than the type it had.
 */
#include "analysis/bond_records.h"

#include <algorithm>
#include <set>

#include "chemistry/bond_electron_rule.h"

namespace orbi::tool {

// The rule is asked for Shared, then Dative, then Anti-Bond, so the enum's order also ranks the
// types, a lower value being better.
std::optional<PairType> pair_type(int16_t first, int16_t second) {
    if (bond_electron_rule(first, second, KeyValue::character('S'))) return PairType::shared;
    if (bond_electron_rule(first, second, KeyValue::character('D'))) return PairType::dative;
    if (bond_electron_rule(first, second, KeyValue::character('A'))) return PairType::anti;
    return std::nullopt;
}

namespace {

constexpr size_t k_unused = static_cast<size_t>(-1);

// One pair a bond needs, its sigma pair or one of its pi pairs; placed stays empty until a record
// on each atom carries it.
struct Demand {
    size_t bond;
    bool sigma;
    std::optional<PlacedPair> placed;
};

class Matcher {
public:
    Matcher(const std::vector<std::vector<FreeRecord>>& records, const std::vector<ImportedBond>& bonds)
        : records_(records), bonds_(bonds) {
        for (const auto& r : records) holder_.emplace_back(r.size(), k_unused);
    }

    // Places demand d with a pair no worse than `worst`, moving others if
    // that frees records; everything stays as it was when it cannot.
    bool place(size_t d, PairType worst) {
        // visited lasts for one top-level search, so each (atom, record) end is evicted at most
        // once across all the recursive augment calls.
        std::set<std::pair<size_t, size_t>> visited;
        const size_t mark = log_.size();
        if (augment(d, worst, visited)) return true;
        // A failed search may have moved several demands; rolling the log back to mark restores
        // each of them and holder_.
        undo_to(mark);
        return false;
    }

    std::vector<Demand> demands;

private:
    struct Change {
        size_t demand;
        std::optional<PlacedPair> before;
    };

    // Collects candidates of type worst or better, grouped by type with the best first, and within
    // a type sorted by total electrons; the sort is stable, so ties keep atom a's record order,
    // then b's.
    std::vector<PlacedPair> candidates(size_t d, PairType worst) const {
        const ImportedBond& b = bonds_[demands[d].bond];
        const bool sigma = demands[d].sigma;
        std::vector<PlacedPair> out;
        for (int t = 0; t <= static_cast<int>(worst); ++t)
            for (size_t x = 0; x < records_[b.a].size(); ++x)
                for (size_t y = 0; y < records_[b.b].size(); ++y) {
                    const FreeRecord &p = records_[b.a][x], &q = records_[b.b][y];
                    // Dropping the first two characters turns both "2p(z)" and "3p(z)" into "(z)",
                    // so only the shell may differ.
                    if (sigma ? !(p.sigma && q.sigma)
                              : !(p.pi && q.pi && p.name.substr(2) == q.name.substr(2)))
                        continue;
                    const std::optional<PairType> type = pair_type(p.electrons, q.electrons);
                    if (type && static_cast<int>(*type) == t) out.push_back({x, y, *type});
                }
        // Of two Anti-Bonds, the one that puts fewer electrons in the pair.
        std::stable_sort(out.begin(), out.end(), [&](const PlacedPair& u, const PlacedPair& v) {
            if (u.type != v.type) return u.type < v.type;
            return records_[b.a][u.first].electrons + records_[b.b][u.second].electrons <
                   records_[b.a][v.first].electrons + records_[b.b][v.second].electrons;
        });
        return out;
    }

    // The old records are freed before the new ones are claimed, so holder_ never names d for a
    // record it has left.
    void set(size_t d, std::optional<PlacedPair> pair) {
        log_.push_back({d, demands[d].placed});
        const ImportedBond& b = bonds_[demands[d].bond];
        if (demands[d].placed) {
            holder_[b.a][demands[d].placed->first] = k_unused;
            holder_[b.b][demands[d].placed->second] = k_unused;
        }
        demands[d].placed = pair;
        if (pair) {
            holder_[b.a][pair->first] = d;
            holder_[b.b][pair->second] = d;
        }
    }

    // Entries are replayed newest first because one demand can appear in several entries of a
    // single search.
    void undo_to(size_t mark) {
        while (log_.size() > mark) {
            const Change c = log_.back();
            log_.pop_back();
            const ImportedBond& b = bonds_[demands[c.demand].bond];
            if (demands[c.demand].placed) {
                holder_[b.a][demands[c.demand].placed->first] = k_unused;
                holder_[b.b][demands[c.demand].placed->second] = k_unused;
            }
            demands[c.demand].placed = c.before;
            if (c.before) {
                holder_[b.a][c.before->first] = c.demand;
                holder_[b.b][c.before->second] = c.demand;
            }
        }
    }

    bool augment(size_t d, PairType worst, std::set<std::pair<size_t, size_t>>& visited) {
        const ImportedBond& b = bonds_[demands[d].bond];
        const std::vector<PlacedPair> options = candidates(d, worst);
        // Free records first, so that nothing moves without need.
        for (const PlacedPair& c : options)
            if (holder_[b.a][c.first] == k_unused && holder_[b.b][c.second] == k_unused) {
                set(d, c);
                return true;
            }
        for (const PlacedPair& c : options) {
            // A record is taken from its pair once per search, so the
            // search ends.
            const std::pair<size_t, size_t> ends[] = {{b.a, c.first}, {b.b, c.second}};
            const size_t holders[] = {holder_[b.a][c.first], holder_[b.b][c.second]};
            if ((holders[0] != k_unused && visited.count(ends[0])) ||
                (holders[1] != k_unused && visited.count(ends[1])))
                continue;
            std::vector<size_t> moved;
            for (int k = 0; k < 2; ++k) {
                if (holders[k] == k_unused) continue;
                visited.insert(ends[k]);
                if (moved.empty() || moved.front() != holders[k]) moved.push_back(holders[k]);
            }
            const size_t mark = log_.size();
            // Each evicted demand keeps its old type as its limit, so a rearrangement never
            // worsens a bond that is already placed.
            std::vector<PairType> kept;
            for (size_t h : moved) {
                kept.push_back(demands[h].placed->type);
                set(h, std::nullopt);
            }
            set(d, c);
            bool ok = true;
            // Placing stops at the first failure, and undo_to then restores d and every evicted
            // demand before the next candidate is tried.
            for (size_t k = 0; k < moved.size() && ok; ++k) ok = augment(moved[k], kept[k], visited);
            if (ok) return true;
            undo_to(mark);
        }
        return false;
    }

    const std::vector<std::vector<FreeRecord>>& records_;
    const std::vector<ImportedBond>& bonds_;
    // holder_[atom][record] is the index in demands of the demand holding that record, or
    // k_unused.
    std::vector<std::vector<size_t>> holder_;
    std::vector<Change> log_;
};

}  // namespace

std::vector<BondRecords> place_bond_records(const std::vector<std::vector<FreeRecord>>& records,
                                            const std::vector<ImportedBond>& bonds) {
    Matcher m(records, bonds);
    // Bond by bond, sigma before pi, each with the best bond type any
    // rearrangement gives it.
    for (size_t i = 0; i < bonds.size(); ++i) {
        const size_t sigma = m.demands.size();
        m.demands.push_back({i, true, std::nullopt});
        bool placed = false;
        // A pair becomes Dative only when no rearrangement gives it Shared, and Anti-Bond only
        // when neither works.
        for (PairType worst : {PairType::shared, PairType::dative, PairType::anti})
            if ((placed = m.place(sigma, worst))) break;
        // A bond whose sigma pair finds no records gets no pi demands, so out[i] stays empty.
        if (!placed) continue;
        // A triple bond adds two pi demands (k is 1 and 2); a pi pair that fits nowhere stays
        // unplaced.
        for (int k = 1; k < bonds[i].order; ++k) {
            const size_t pi = m.demands.size();
            m.demands.push_back({i, false, std::nullopt});
            for (PairType worst : {PairType::shared, PairType::dative, PairType::anti})
                if (m.place(pi, worst)) break;
        }
    }
    std::vector<BondRecords> out(bonds.size());
    for (const Demand& d : m.demands) {
        if (!d.placed) continue;
        if (d.sigma)
            out[d.bond].sigma = d.placed;
        else
            out[d.bond].pi.push_back(*d.placed);
    }
    return out;
}

}  // namespace orbi::tool
