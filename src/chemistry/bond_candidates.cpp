/*
 * Lists the bonds two atoms can form: for each kind in turn, each record of atom1 is tried against
 * each of atom2 by that kind's rules. Every hit takes the next value of the number counter, is
 * stored as a bondlist fact and is formatted as a window line, so candidates are numbered in
 * listing order. A dative sigma candidate that needs an electron moved first also queues a pending
 * move in the private store.
 */
#include "chemistry/bond_candidates.h"

#include <string_view>

#include "chemistry/bond_electron_rule.h"
#include "chemistry/lobe_angles.h"
#include "chemistry/orbital_names.h"
#include "common/int16.h"
#include "common/format.h"

namespace orbi {
namespace {

enum class BondKind : uint8_t { sigma, pi, ionic };

// "done" closes the list and offers nothing, so it is not walked.
constexpr BondKind k_kinds[] = {BondKind::sigma, BondKind::pi, BondKind::ionic};

std::string_view name_of(const Chemical& c) {
    return c.a.lobe.lobe.text();
}

bool starts_with_p_shell(const std::string& name) {
    return name.size() >= 2 && is_p_shell(std::string_view(name).substr(0, 2));
}

// Both lobes unbonded, or both named "ion" whatever their state; only qualifying pairs reach the
// rules and set any_pair.
bool qualifies(const Chemical& r1, const Chemical& r2) {
    const bool both_free = r1.a.lobe.bond_state == "no" && r2.a.lobe.bond_state == "no";
    return both_free || (name_of(r1) == "ion" && name_of(r2) == "ion");
}

// One line of the Bond Selection window: the candidate number, then the
// values of `rest` in order.
std::string candidate_line(const std::string& fmt, int16_t number, const std::vector<FormatArg>& rest) {
    std::vector<FormatArg> args;
    args.reserve(rest.size() + 1);
    args.emplace_back(int32_t{number});
    for (const FormatArg& a : rest) args.push_back(a);
    // The candidate number goes first, ahead of the rule's own values; a format failure leaves an
    // empty line while the candidate stays stored.
    const Result<std::string> line = format(fmt, args);
    return line.ok() ? *line : std::string();
}

class Lister {
public:
    Lister(FactStore& store, int16_t atom1, int16_t atom2) : store_(store), atom1_(atom1), atom2_(atom2) {}

    // Stores the candidate and its line; false when there is no counter.
    bool add(const std::string& fmt, const std::vector<FormatArg>& rest, std::string_view lobe1,
             std::string_view lobe2, std::string_view kind) {
        // The number is taken before anything is stored, so with no counter the candidate is
        // neither stored nor listed and the caller skips its follow-up.
        const std::optional<int16_t> v = next_candidate_number(store_);
        if (!v) return false;
        store_.bondlist.append(BondList{*v, atom1_, atom2_, Symbol(lobe1), Symbol(lobe2), Symbol(kind)});
        lines.push_back(candidate_line(fmt, *v, rest));
        return true;
    }

    std::vector<std::string> lines;

private:
    FactStore& store_;
    int16_t atom1_, atom2_;
};

}  // namespace

std::optional<int16_t> next_candidate_number(FactStore& store) {
    const std::optional<Number> first = store.number.first();
    if (!first) return std::nullopt;
    store.number.remove_first();
    // The old value is replaced rather than edited: remove-first then prepend keeps it the first
    // number fact. Starting from number(1) three calls return 1, 2, 3 and leave number(4).
    store.number.prepend(Number{wrap16(int32_t{first->counter} + 1)});
    return first->counter;
}

BondCandidates list_bond_candidates(FactStore& store, PrivateStore& private_store, int16_t atom1,
                                    int16_t atom2, const KeyValue& type_key) {
    static const std::string k_sigma_line = " %3 \xE5 bond %3(%3%1) and %3(%3%1)";
    static const std::string k_move_line = k_sigma_line + " (Move Electron)";
    static const std::string k_pi_line = " %3 \xE3 bond %3(%3%1) and %3(%3%1)";
    static const std::string k_ionic_line = " %3 ionic bond %3(%1) and %3(%1)";

    const std::vector<Chemical> records1 = store.chemical.all_of_atom(atom1);
    const std::vector<Chemical> records2 = store.chemical.all_of_atom(atom2);
    const bool dative = type_key.is_char('D');
    const bool apart = atom1 != atom2;
    BondCandidates out;
    Lister list(store, atom1, atom2);

    // Kinds form the outer loop, so every sigma candidate is numbered before any pi, and every pi
    // before any ionic one.
    for (const BondKind kind : k_kinds) {
        for (const Chemical& r1 : records1) {
            for (const Chemical& r2 : records2) {
                if (!qualifies(r1, r2)) continue;
                out.any_pair = true;
                const std::string n1(name_of(r1));
                const std::string n2(name_of(r2));
                const int16_t e1 = r1.a.lobe.electrons;
                const int16_t e2 = r2.a.lobe.electrons;
                std::vector<FormatArg> lobe_args;
                lobe_args.emplace_back(int32_t{atom1});
                lobe_args.emplace_back(n1);
                lobe_args.emplace_back(int32_t{e1});
                lobe_args.emplace_back(int32_t{atom2});
                lobe_args.emplace_back(n2);
                lobe_args.emplace_back(int32_t{e2});
                switch (kind) {
                    case BondKind::sigma: {
                        // A donor pair against a half-filled acceptor lobe: the
                        // acceptor's electron moves to another of its lobes first.
                        const bool spare = dative && apart && e1 == 2 && e2 == 1 &&
                                           store.chemical
                                               .find_first_of_atom(atom2,
                                                                   [&](const Chemical& c) {
                                                                       return c.a.lobe.bond_state == "no" &&
                                                                              c.a.lobe.electrons == 1 &&
                                                                              name_of(c) != n2;
                                                                   })
                                               .has_value();
                        // Under 'D' a 2-against-1 pair is listed only here: the rule table's (2,
                        // 1) row requires 'A', so the plain sigma rule below rejects it. The
                        // pending move is queued only when the candidate was stored.
                        if (spare && list.add(k_move_line, lobe_args, n1, n2, k_sigma_kind))
                            private_store.pending_moves.prepend(PendingMove{atom2, n1, n2});
                        // Under 'D', a name whose second character is 'd' never forms a plain
                        // sigma candidate.
                        const bool d_refused = dative && (second_is_d(n1) || second_is_d(n2));
                        if (apart && !d_refused && bond_electron_rule(e1, e2, type_key))
                            list.add(k_sigma_line, lobe_args, n1, n2, k_sigma_kind);
                        break;
                    }
                    case BondKind::pi:
                        // substr(2) compares what follows the shell, so "2p(x)" pairs with "3p(x)"
                        // but not with "2p(y)"; both lobes must be free, since "ion" names fail
                        // the p-shell test.
                        if (apart && starts_with_p_shell(n1) && starts_with_p_shell(n2) &&
                            n1.substr(2) == n2.substr(2) && bond_electron_rule(e1, e2, type_key))
                            list.add(k_pi_line, lobe_args, n1, n2, k_pi_kind);
                        break;
                    case BondKind::ionic:
                        // Opposite signs give a negative product: +1 against -2 gives -2, while a
                        // zero charge gives 0 and is refused. The line shows only atoms and
                        // charges, because both names are "ion".
                        if (n1 == "ion" && n2 == "ion" && int32_t{e1} * int32_t{e2} < 0 && apart)
                            list.add(k_ionic_line,
                                     {FormatArg(int32_t{atom1}), FormatArg(int32_t{e1}),
                                      FormatArg(int32_t{atom2}), FormatArg(int32_t{e2})},
                                     k_ion_kind, k_ion_kind, k_ion_kind);
                        break;
                }
            }
        }
    }
    // An atom paired with itself can set any_pair yet list nothing, since every rule requires
    // different atoms.
    out.lines = std::move(list.lines);
    return out;
}

}  // namespace orbi
