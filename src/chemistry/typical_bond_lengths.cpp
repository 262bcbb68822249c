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

}  // namespace orbi::host
