/*
 * Moves an atom's electrons one at a time until the charge is reached, then records an "ion"
 * record; it also formats one line of the ion list.
 */
#include "chemistry/ionize.h"

#include <optional>
#include <vector>

#include "common/format.h"

namespace orbi {

bool ionize(FactStore& store, int16_t atom, int16_t charge) {
    // Every changed record goes to the front, so the next step looks at it
    // first again: -2 can put both electrons into one empty record.
    for (int32_t remaining = charge;;) {
        // Reached after the last step, or at once for charge 0. Without any record of the atom,
        // the element is unknown and the call fails, with the earlier steps kept.
        if (remaining == 0) {
            const std::optional<Chemical> first = store.chemical.find_first_of_atom(atom);
            if (!first) return false;
            store.chemical.prepend(
                Chemical{A{atom, first->a.element, O{Symbol("ion"), charge, Symbol("no"), 0}}});
            return true;
        }
        // A negative charge adds electrons: -2 takes two steps, each adding one and raising
        // remaining by one.
        const bool adding = remaining < 0;
        const std::optional<Chemical> found = store.chemical.find_first_of_atom(atom, [&](const Chemical& c) {
            const O& o = c.a.lobe;
            if (!o.is_free()) return false;
            return adding ? o.electrons < 2 : o.electrons > 0;
        });
        if (!found) return false;
        const Symbol name = found->a.lobe.lobe;
        // Every record of the atom with that name is removed, not only the one found.
        store.chemical.remove_matching_of_atom(atom,
                                               [&](const Chemical& c) { return c.a.lobe.lobe == name; });
        // Prepended on every step, so a charge of 3 leaves three equal facts.
        store.valencelist.prepend(ValenceList{atom, 0, charge});
        Chemical changed = *found;
        changed.a.lobe.electrons = static_cast<int16_t>(changed.a.lobe.electrons + (adding ? 1 : -1));
        store.chemical.prepend(changed);
        remaining += adding ? 1 : -1;
    }
}

std::string ion_list_line(int index, const IonRow& row) {
    const Result<std::string> line =
        format(" %3      %1      %4", {int32_t{index}, int32_t{row.charge}, row.radius});
    // A formatting failure gives an empty line rather than an error.
    return line.ok() ? *line : std::string();
}

}  // namespace orbi
