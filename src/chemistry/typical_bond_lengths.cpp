#include "chemistry/typical_bond_lengths.h"

#include <array>
#include <string>

#include "common/blanks.h"

namespace orbi::host {
namespace {

struct Entry {
    std::string_view a, b;  // a <= b
    int order;
    double length;
};

// Mean bond lengths as the usual general-chemistry reference tables give
// them (CRC Handbook of Chemistry and Physics, "Bond lengths in organic
// compounds" and the diatomic molecules; averages over many compounds, and
// the gas-phase molecule itself for H-X and X-X). Only values those tables
// agree on to 0.01 Å are here; a pair or order they leave open is left out
// rather than guessed.
constexpr std::array k_table = {
    Entry{"H", "H", 1, 0.74},   Entry{"F", "H", 1, 0.92}, Entry{"Cl", "H", 1, 1.27},
    Entry{"Br", "H", 1, 1.41},  Entry{"H", "I", 1, 1.61}, Entry{"C", "H", 1, 1.09},
    Entry{"H", "N", 1, 1.01},   Entry{"H", "O", 1, 0.96}, Entry{"H", "S", 1, 1.34},
    Entry{"H", "Si", 1, 1.48},  Entry{"H", "P", 1, 1.42}, Entry{"B", "H", 1, 1.19},
    Entry{"C", "C", 1, 1.54},   Entry{"C", "C", 2, 1.34}, Entry{"C", "C", 3, 1.20},
    Entry{"C", "N", 1, 1.47},   Entry{"C", "N", 3, 1.16}, Entry{"C", "O", 1, 1.43},
    Entry{"C", "O", 2, 1.23},   Entry{"C", "O", 3, 1.13}, Entry{"N", "N", 1, 1.45},
    Entry{"N", "N", 2, 1.25},   Entry{"N", "N", 3, 1.10}, Entry{"O", "O", 1, 1.48},
    Entry{"O", "O", 2, 1.21},   Entry{"C", "F", 1, 1.35}, Entry{"C", "Cl", 1, 1.77},
    Entry{"Br", "C", 1, 1.94},  Entry{"C", "I", 1, 2.14}, Entry{"C", "S", 1, 1.82},
    Entry{"C", "Si", 1, 1.87},  Entry{"F", "F", 1, 1.42}, Entry{"Cl", "Cl", 1, 1.99},
    Entry{"Br", "Br", 1, 2.28}, Entry{"I", "I", 1, 2.67}, Entry{"S", "S", 1, 2.05},
    Entry{"Si", "Si", 1, 2.35}, Entry{"P", "P", 1, 2.21},
    // Pairs the general tables leave out, from the survey of X-ray and
    // neutron structures by Allen, Kennard, Watson, Brammer, Orpen and
    // Taylor, "Tables of bond lengths determined by X-ray and neutron
    // diffraction. Part 1. Bond lengths in organic compounds", J. Chem.
    // Soc., Perkin Trans. 2 (1987) S1-S19, rounded to 0.01 Å: C=N of
    // imines (1.279), N-O (1.40), N=O of nitroso groups (1.21), S=O of
    // sulfones and sulfates (1.436), P=O of phosphates (1.449), C=S of
    // thioamides and thioureas (1.671-1.681). B-F is the gas-phase BF3
    // molecule (1.307).
    Entry{"C", "N", 2, 1.28},   Entry{"N", "O", 1, 1.40}, Entry{"N", "O", 2, 1.21},
    Entry{"O", "S", 2, 1.44},   Entry{"O", "P", 2, 1.45}, Entry{"C", "S", 2, 1.67},
    Entry{"B", "F", 1, 1.31},
};

struct NamedEntry {
    BondKind kind;
    std::string_view a, b;  // a <= b
    double length;
};

// The same survey's means for bonds named by their group: C-C of benzene
// rings (1.384-1.397, 1.39) and C-N of pyridines (1.337), C(=O)-N of
// amides (1.325-1.346, 1.33), C-O of carboxylate ions (1.254-1.26),
// C(=O)-O of esters and acids (1.336, 1.34).
constexpr std::array k_named = {
    NamedEntry{BondKind::aromatic, "C", "C", 1.39},    NamedEntry{BondKind::aromatic, "C", "N", 1.34},
    NamedEntry{BondKind::amide, "C", "N", 1.33},       NamedEntry{BondKind::carboxylate, "C", "O", 1.26},
    NamedEntry{BondKind::ester, "C", "O", 1.34},
};

}  // namespace

std::optional<double> typical_bond_length(std::string_view a, std::string_view b, int order) {
    a = without_blanks(a);
    b = without_blanks(b);
    if (b < a) std::swap(a, b);
    for (const Entry& e : k_table)
        if (e.a == a && e.b == b && e.order == order) return e.length;
    return std::nullopt;
}

std::optional<double> typical_bond_length(std::string_view a, std::string_view b, int order, BondKind kind) {
    if (kind != BondKind::plain) {
        std::string_view x = without_blanks(a), y = without_blanks(b);
        if (y < x) std::swap(x, y);
        for (const NamedEntry& e : k_named)
            if (e.kind == kind && e.a == x && e.b == y) return e.length;
    }
    return typical_bond_length(a, b, order);
}

std::string_view bond_kind_name(BondKind kind) {
    switch (kind) {
        case BondKind::aromatic: return "aromatic";
        case BondKind::amide: return "amide";
        case BondKind::carboxylate: return "carboxylate";
        case BondKind::ester: return "ester";
        case BondKind::plain: break;
    }
    return "";
}

}  // namespace orbi::host
