#pragma once
// A chemist's view of a saved model: atoms with elements, positions in
// angstroms and formal charges, covalent bonds with their orders, and ionic
// pairs. Everything orbitool reports or exports is made from this.
//
// How the builder's facts map onto it:
// - an atom is every atom number that has a `chemical` fact; its element is
//   the element of its first one (as the drawing takes it), blanks dropped;
// - its position is its `atomlocation` divided by 1300 model units per
//   angstrom (the bond length rule places bonded atoms 1300 x (r1 + r2)
//   apart, radii in angstroms); an atom never placed has none;
// - a covalent bond joins two atoms that have sigma (byte 0xE5) or pi (byte
//   0xE3) lobe pairs with each other; its order is the number of those
//   pairs (sigma + pi is a double bond). Each pair is recorded on both
//   atoms; the side with more records is counted, so a pair noted on one
//   side only (a hand-edited file) still counts once;
// - "ion" records bonded to a partner make an ionic pair, never a bond;
// - the formal charge of an atom with an "ion" record is the valence of its
//   first `valencelist` fact of order 0 (Ioniz notes the charge there for
//   every electron it moves); without one, the charge held by a free "ion"
//   record. The record itself cannot be used once bonded: the ionic bond
//   overwrites its charge with 1.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chemistry/place_bonded_atom.h"
#include "geometry/rotation.h"
#include "store/fact_store.h"

namespace orbi::tool {

// The bond length rule sets the model's scale: radii in angstroms times
// this many units.
constexpr double k_units_per_angstrom = k_bond_length_scale;

struct ModelAtom {
    int16_t number = 0;
    std::string element;           // "C", "Cl": the builder's symbol without blanks
    std::optional<Vec3> position;  // angstroms
    int charge = 0;
};

struct ModelBond {
    int16_t a = 0, b = 0;  // atom numbers, a < b
    int sigma = 0, pi = 0;
    int order() const { return sigma + pi; }
};

struct IonicPair {
    int16_t a = 0, b = 0;  // a < b
};

struct ModelView {
    std::string name;              // chemical name, CP437, blanks at both ends dropped
    std::vector<ModelAtom> atoms;  // ascending atom number
    std::vector<ModelBond> bonds;  // ascending (a, b)
    std::vector<IonicPair> ionic;  // ascending (a, b)

    const ModelAtom* atom(int16_t number) const;
    bool bonded(int16_t a, int16_t b) const;
    // Covalent neighbours in ascending number.
    std::vector<int16_t> neighbours(int16_t atom) const;
};

ModelView model_view(const FactStore& store);

// An atom as reports name it: its element and number, "C1". The element is
// whatever the file holds in that field, shown as the PC would show its
// bytes, never sent on raw; "?" for a number with no atom.
std::string atom_label(const ModelView& m, int16_t number);

// Hill order: C, then H, then the others alphabetically (all alphabetically
// when there is no carbon); counts of 1 are not written. "" for no atoms.
std::string hill_formula(const ModelView& m);

// The formula as the reports and the page write it, in UTF-8. A model with
// no charged atom is its Hill formula ("CH4"). Otherwise it is written as
// chemists write a salt: each part held together by covalent bonds is one
// species, its Hill formula with its net charge as a superscript; equal
// species are counted by a leading number, and the species are written
// cations first, then anions (each in the order of their first atom), then
// the neutral parts together as one Hill formula, separated by spaces:
// "Na⁺ Cl⁻", "Mg²⁺ 2Cl⁻". Symbols show as the PC
// shows their bytes, as in atom_label.
std::string written_formula(const ModelView& m);

}  // namespace orbi::tool
