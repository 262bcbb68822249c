#pragma once
// The atom numbers a model may use, the one limit every part that adds,
// writes or reads atoms keeps to.
//
// Atom numbers are 16-bit, and so is atom_count, which stays one above the
// highest atom: numbers run 1..32766, so that atom_count (at most 32767)
// still fits. A model holds k_max_model_atoms atoms at most; a file with an
// atom numbered past that cannot be read back whole (model_repair.h drops
// it), so no writer writes one.
#include <cstddef>
#include <cstdint>

namespace orbi {

inline constexpr int16_t k_highest_atom = INT16_MAX - 1;
inline constexpr std::size_t k_max_model_atoms = static_cast<std::size_t>(k_highest_atom);

inline constexpr bool atom_number_ok(int16_t atom) {
    return atom >= 1 && atom <= k_highest_atom;
}

}  // namespace orbi
