#pragma once
// The value types of the fact store: the three compound records a, o and
// l, and one struct per kind of fact. Field order and types are the
// order and types of the chemical file, so do not reorder them.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "store/symbol.h"

namespace orbi {

// `o`: one lobe of an atom.
struct O {
    Symbol lobe;  // e.g. "sp3'" or a pure orbital name
    int16_t electrons = 0;
    Symbol bond_state;    // "no" while the lobe is not bonded
    int16_t partner = 0;  // partner atom number, 0 while not bonded
    // Taking part in no bond: state "no" and no partner.
    bool is_free() const { return bond_state == "no" && partner == 0; }
    // Unbonds it as losing its partner does: state "no", partner 0, the
    // electrons kept.
    void set_free() {
        bond_state = Symbol("no");
        partner = 0;
    }
    bool operator==(const O&) const = default;
};

// `a`: a lobe record of an atom.
struct A {
    int16_t atom = 0;
    Symbol element;
    O lobe;
    bool operator==(const A&) const = default;
};

// `l`: where an atom is and how it is drawn. The three angles are radians;
// 6.2832 in all three marks an atom that was never turned. The colour word
// holds the element colour in its high byte and the colour-scale colour in
// its low byte.
struct L {
    int16_t x = 0, y = 0, z = 0;  // model coordinates
    double radius = 0;
    double r2 = 0, r3 = 0, r4 = 0;
    int16_t colour = 0;
    bool operator==(const L&) const = default;
};

// The eleven kinds, in the order the chemical file lists them. Reals compare
// by exact equality.

struct ChemicalName {
    Symbol name;  // "  " when no name has been given
    bool operator==(const ChemicalName&) const = default;
};

struct Chemical {
    A a;
    bool operator==(const Chemical&) const = default;
};

struct AtomLocation {
    int16_t atom = 0;
    L l;
    int16_t mark = 1;  // 2 only while a redraw has the atom in its drawing list
    bool operator==(const AtomLocation&) const = default;
};

struct CommandActive {
    Symbol name;  // "Atom ", "Bond ", ... as shown in the command bar
    bool operator==(const CommandActive&) const = default;
};

struct ViewShown {
    Symbol face;  // "Fnt", "Top", "Rht", "Lft", "Bot" or "Bak"
    bool operator==(const ViewShown&) const = default;
};

struct Grid {
    int16_t bits = 0;  // the option bits below
    bool operator==(const Grid&) const = default;
};

// The Setup options, bits of the `grid` fact.
constexpr int16_t k_option_grid = 1;
constexpr int16_t k_option_number_atoms = 2;
constexpr int16_t k_option_expand_view = 4;
constexpr int16_t k_option_bond_lines = 8;
constexpr int16_t k_option_colour_scale = 16;

struct Number {
    int16_t counter = 0;  // candidate counter of the Bond dialog
    bool operator==(const Number&) const = default;
};

struct AtomCount {
    int16_t count = 0;  // the number the next new atom receives
    bool operator==(const AtomCount&) const = default;
};

struct BondList {
    int16_t candidate = 0, atom1 = 0, atom2 = 0;
    Symbol lobe1, lobe2, kind;
    bool operator==(const BondList&) const = default;
};

struct ValenceList {
    int16_t atom = 0, order = 0, valence = 0;
    bool operator==(const ValenceList&) const = default;
};

// Never made by the program; only a loaded file brings these in.
struct AddFile {
    int16_t i1 = 0;
    std::string s;
    int16_t i2 = 0, i3 = 0, i4 = 0;
    double d1 = 0, d2 = 0, d3 = 0;
    int16_t i5 = 0;
    bool operator==(const AddFile&) const = default;
};

// The heap a fact owns besides its own bytes: the texts of its symbols that
// are too long to keep in place, and an addfile text that its string keeps
// outside itself (with the string's end byte). FactList::bytes adds these up.
inline std::size_t heap_bytes(const ChemicalName& f) {
    return f.name.heap_bytes();
}
inline std::size_t heap_bytes(const Chemical& f) {
    return f.a.element.heap_bytes() + f.a.lobe.lobe.heap_bytes() + f.a.lobe.bond_state.heap_bytes();
}
inline std::size_t heap_bytes(const AtomLocation&) {
    return 0;
}
inline std::size_t heap_bytes(const CommandActive& f) {
    return f.name.heap_bytes();
}
inline std::size_t heap_bytes(const ViewShown& f) {
    return f.face.heap_bytes();
}
inline std::size_t heap_bytes(const Grid&) {
    return 0;
}
inline std::size_t heap_bytes(const Number&) {
    return 0;
}
inline std::size_t heap_bytes(const AtomCount&) {
    return 0;
}
inline std::size_t heap_bytes(const BondList& f) {
    return f.lobe1.heap_bytes() + f.lobe2.heap_bytes() + f.kind.heap_bytes();
}
inline std::size_t heap_bytes(const ValenceList&) {
    return 0;
}
inline std::size_t heap_bytes(const AddFile& f) {
    return f.s.capacity() > std::string().capacity() ? f.s.capacity() + 1 : 0;
}

}  // namespace orbi
