// Hybrids, lone pairs and steric numbers as the saved models record them.
#include "analysis/atom_electrons.h"

#include <gtest/gtest.h>

#include "support/tutorial_molecules.h"

namespace orbi::tool {
namespace {

TEST(AtomElectrons, TheTutorialsMolecules) {
    struct Case {
        const char* molecule;
        int16_t atom;
        const char* hybrid;
        int lone_pairs, steric, charge;
    };
    const Case cases[] = {
        // The tutorial bonds water's oxygen by its plain 2p orbitals; 2s and
        // 2p(x) keep their pairs.
        {"water", 1, "", 2, 4, 0},
        {"water", 2, "", 0, 1, 0},
        {"methane", 1, "sp3", 0, 4, 0},
        {"ethylene", 1, "sp2", 0, 3, 0},
        // Sodium's filled 2p lie beneath its outer 3s; chloride's four pairs
        // are its outer shell.
        {"sodium_chloride", 1, "", 0, 0, 1},
        {"sodium_chloride", 2, "", 4, 4, -1},
    };
    for (const Case& c : cases) {
        const FactStore store = testing::molecule(c.molecule);
        const ModelView m = model_view(store);
        const auto all = atom_electrons(store, m);
        ASSERT_EQ(all.size(), m.atoms.size()) << c.molecule;
        const AtomElectrons* e = nullptr;
        for (const AtomElectrons& x : all)
            if (x.number == c.atom) e = &x;
        ASSERT_NE(e, nullptr) << c.molecule << " " << c.atom;
        EXPECT_EQ(e->hybrid, c.hybrid) << c.molecule << " " << c.atom;
        EXPECT_EQ(e->lone_pairs, c.lone_pairs) << c.molecule << " " << c.atom;
        EXPECT_EQ(e->lone_electrons, 0) << c.molecule << " " << c.atom;
        EXPECT_EQ(e->steric_number, c.steric) << c.molecule << " " << c.atom;
        EXPECT_EQ(e->charge, c.charge) << c.molecule << " " << c.atom;
    }
}

// A lobe with one electron in no bond is a lone electron, not a pair; an
// unbonded hybrid lobe with two is a lone pair.
TEST(AtomElectrons, LoneElectronsAndHybridPairs) {
    const FactStore store = testing::parsed(
        "chemical(a(1,\"N \",o(\"sp3'\",1,\"\xE5\",2)))\n"
        "chemical(a(1,\"N \",o(\"sp3`\",2,\"no\",0)))\n"
        "chemical(a(1,\"N \",o(\"sp3^\",1,\"no\",0)))\n"
        "chemical(a(1,\"N \",o(\"sp3~\",1,\"\xE5\",3)))\n"
        "chemical(a(2,\"H \",o(\"1s\",1,\"\xE5\",1)))\n"
        "chemical(a(3,\"H \",o(\"1s\",1,\"\xE5\",1)))\n");
    const ModelView m = model_view(store);
    const auto all = atom_electrons(store, m);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].hybrid, "sp3");
    EXPECT_EQ(all[0].lone_pairs, 1);
    EXPECT_EQ(all[0].lone_electrons, 1);
    EXPECT_EQ(all[0].steric_number, 4);
}

}  // namespace
}  // namespace orbi::tool
