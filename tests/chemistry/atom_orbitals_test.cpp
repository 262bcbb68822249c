// The nine orbitals a new atom starts with.
#include "chemistry/atom_orbitals.h"

#include <gtest/gtest.h>

#include <string>

namespace orbi {
namespace {

// element_shells takes the two-character symbol, padded with a blank for one-letter elements.
// new_atom_orbitals turns the row into nine orbitals: one s, three p and five d, each named with
// its shell number as the row gives it.
TEST(NewAtomOrbitals, NamedAfterTheShellsInAppendOrder) {
    struct Case {
        std::string_view symbol;
        std::string names;  // joined by blanks
        std::array<int16_t, 9> electrons;
    };
    const Case cases[] = {
        {"H ", "1s 2p(x) 2p(y) 2p(z) 3d(a) 3d(b) 3d(c) 3d(d) 3d(e)", {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"C ", "2s 2p(x) 2p(y) 2p(z) 3d(a) 3d(b) 3d(c) 3d(d) 3d(e)", {2, 1, 1, 0, 0, 0, 0, 0, 0}},
        {"Fe", "4s 4p(x) 4p(y) 4p(z) 3d(a) 3d(b) 3d(c) 3d(d) 3d(e)", {2, 0, 0, 0, 2, 1, 1, 1, 1}},
        {"Pt", "6s 6p(x) 6p(y) 6p(z) 5d(a) 5d(b) 5d(c) 5d(d) 5d(e)", {1, 0, 0, 0, 2, 2, 2, 2, 1}},
        {"Pd", "4s 5p(x) 5p(y) 5p(z) 4d(a) 4d(b) 4d(c) 4d(d) 4d(e)", {2, 0, 0, 0, 2, 2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        auto row = element_shells(c.symbol);
        ASSERT_TRUE(row) << c.symbol;
        std::string names;
        std::array<int16_t, 9> electrons{};
        auto got = new_atom_orbitals(*row);
        // The names are joined with single blanks and the electron counts are copied out in the
        // same order, so a whole row is compared at once.
        for (std::size_t i = 0; i < got.size(); ++i) {
            names += (i ? " " : "") + got[i].name;
            electrons[i] = got[i].electrons;
        }
        EXPECT_EQ(names, c.names) << c.symbol;
        EXPECT_EQ(electrons, c.electrons) << c.symbol;
    }
}

}  // namespace
}  // namespace orbi
