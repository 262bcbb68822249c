/*
 * Builds a hybrid from its kind-table row by calling the hybrid steps in a fixed order: the d
 * pre-step, the orbital conversion, then the refill.
 */
#include "chemistry/hybridize.h"

#include <optional>

#include "chemistry/hybrid_kinds.h"
#include "chemistry/hybrid_steps.h"

namespace orbi {

bool make_hybrid(FactStore& store, std::string_view kind, int16_t atom) {
    const std::optional<HybridKind> row = hybrid_kind(kind);
    if (!row) return false;
    switch (row->pre_step) {
        case HybridPreStep::none: break;
        case HybridPreStep::pair_d: pair_d_electrons(store, atom); break;
        case HybridPreStep::outer_d:
            // add_outer_d_orbitals changes nothing when it fails, so this failure leaves the atom
            // as it was.
            if (!add_outer_d_orbitals(store, atom)) return false;
            break;
    }
    if (!convert_orbitals(store, atom, row->letters, row->lobe_names())) return false;
    // Kinds with an empty refill name keep the electrons the converted lobes took over.
    if (!row->refill.empty()) refill_electrons(store, atom, row->refill);
    return true;
}

bool hybridize(FactStore& store, int16_t atom, const BondOptionRow& row) {
    // Prepended so that hybrid_radius, which reads the first fact, sees this choice.
    store.valencelist.prepend(ValenceList{atom, row.order, row.valence});
    return make_hybrid(store, row.hybrid, atom);
}

}  // namespace orbi
