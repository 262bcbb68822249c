/*
 * Rewrites chemical records by removing them and prepending new ones rather than editing in place.
 * make_bond finds both named lobes before removing anything, then prepends the bonded pair.
 * move_electron calls refill_first_single twice to shift an electron between one-electron records
 * of the pending move's atom.
 */
#include "chemistry/make_bond.h"

#include <optional>

namespace orbi {
namespace {

// Moves the atom's first one-electron record to the front with `electrons`.
bool refill_first_single(FactStore& store, int16_t atom, int16_t electrons) {
    // Only a record holding exactly one electron is taken; records holding 0 or 2 are passed over.
    const std::optional<Chemical> single =
        store.chemical.find_first_of_atom(atom, [](const Chemical& c) { return c.a.lobe.electrons == 1; });
    if (!single) return false;
    store.remove_chemical(*single);
    Chemical changed = *single;
    changed.a.lobe.electrons = electrons;
    store.chemical.prepend(changed);
    return true;
}

}  // namespace

bool make_bond(FactStore& store, int16_t atom1, std::string_view lobe1, int16_t atom2, std::string_view lobe2,
               std::string_view kind) {
    const std::optional<Chemical> first = store.lobe_named(atom1, lobe1);
    const std::optional<Chemical> second = store.lobe_named(atom2, lobe2);
    // Both lookups happen before any removal, so a missing lobe leaves the store untouched.
    if (!first || !second) return false;
    store.chemical.remove_matching_of_atom(atom1, [&](const Chemical& c) { return c.a.lobe.lobe == lobe1; });
    store.chemical.remove_matching_of_atom(atom2, [&](const Chemical& c) { return c.a.lobe.lobe == lobe2; });
    const Symbol state(kind);
    // Only the element is carried over from the found record; electrons become 1, the state
    // becomes kind, and the partner becomes the other atom.
    store.chemical.prepend(Chemical{A{atom1, first->a.element, O{Symbol(lobe1), 1, state, atom2}}});
    store.chemical.prepend(Chemical{A{atom2, second->a.element, O{Symbol(lobe2), 1, state, atom1}}});
    return true;
}

void move_electron(FactStore& store, const PrivateStore& private_store, std::string_view lobe1,
                   std::string_view lobe2) {
    const std::optional<PendingMove> move = private_store.pending_moves.find_first(
        [&](const PendingMove& m) { return m.lobe1 == lobe1 && m.lobe2 == lobe2; });
    if (!move) return;
    // The emptied record goes in front first, so the second search finds
    // the atom's next one-electron record.
    if (!refill_first_single(store, move->atom, 0)) return;
    // The result here is ignored. If no second one-electron record remains, the first stays at 0
    // electrons and nothing gains one.
    refill_first_single(store, move->atom, 2);
}

}  // namespace orbi
