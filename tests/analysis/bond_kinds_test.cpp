// The bonds named by their group, from the orders a model records.
#include "analysis/bond_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace orbi::tool {
namespace {

using host::BondKind;

struct Bond {
    int a, b, order;
};

// Heavy atoms only: hydrogens change nothing the rules look at.
ModelView view(std::vector<std::string> elements, std::vector<Bond> bonds, std::map<int, int> charges = {}) {
    ModelView m;
    for (size_t i = 0; i < elements.size(); ++i) {
        const int16_t number = static_cast<int16_t>(i + 1);
        m.atoms.push_back({number, elements[i], std::nullopt, charges.count(number) ? charges[number] : 0});
    }
    for (const Bond& b : bonds)
        m.bonds.push_back({static_cast<int16_t>(std::min(b.a, b.b)), static_cast<int16_t>(std::max(b.a, b.b)), 1,
                           b.order - 1});
    std::sort(m.bonds.begin(), m.bonds.end(),
              [](const ModelBond& x, const ModelBond& y) { return std::make_pair(x.a, x.b) < std::make_pair(y.a, y.b); });
    return m;
}

// Kind of the bond a-b.
BondKind kind_of(const ModelView& m, int a, int b) {
    const auto kinds = bond_kinds(m);
    for (size_t i = 0; i < m.bonds.size(); ++i)
        if (m.bonds[i].a == std::min(a, b) && m.bonds[i].b == std::max(a, b)) return kinds[i];
    ADD_FAILURE() << "no bond " << a << "-" << b;
    return BondKind::plain;
}

TEST(BondKinds, NamedFromTheRecordedOrders) {
    const std::vector<Bond> ring = {{1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 6, 2}, {6, 1, 1}};
    const ModelView benzene = view({"C", "C", "C", "C", "C", "C"}, ring);
    const ModelView pyridine = view({"N", "C", "C", "C", "C", "C"}, ring);
    // Cyclohexa-1,3-diene: two double bonds, two ring carbons without one.
    const ModelView diene = view({"C", "C", "C", "C", "C", "C"},
                                 {{1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 6, 1}, {6, 1, 1}});
    // Naphthalene in a Kekule form whose first ring (1-2-3-4-5-10) does not
    // alternate by itself: its atoms 5 and 10 have their double bonds in
    // the second ring (5-6-7-8-9-10); the shared bond 5-10 is single.
    const ModelView naphthalene =
        view({"C", "C", "C", "C", "C", "C", "C", "C", "C", "C"},
             {{1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 10, 1}, {10, 1, 1},
              {5, 6, 2}, {6, 7, 1}, {7, 8, 2}, {8, 9, 1}, {9, 10, 2}});
    // 1,4-Dimethylenecyclohexane: each ring carbon's double bond, if any,
    // leaves the ring to a carbon in none.
    const ModelView exocyclic = view({"C", "C", "C", "C", "C", "C", "C", "C"},
                                     {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}, {6, 1, 1},
                                      {1, 7, 2}, {4, 8, 2}});
    // CH3-C(=O)-O-, CH3-C(=O)-OH, CH3-C(=O)-NH2, methyl acetate, acetone.
    const ModelView acetate = view({"C", "C", "O", "O"}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}}, {{4, -1}});
    const ModelView acid = view({"C", "C", "O", "O", "H"}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}, {4, 5, 1}});
    const ModelView amide = view({"C", "C", "O", "N"}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}});
    const ModelView ester = view({"C", "C", "O", "O", "C"}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}, {4, 5, 1}});
    const ModelView ketone = view({"C", "C", "O", "C"}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}});

    struct Case {
        const char* what;
        const ModelView& m;
        int a, b;
        BondKind want;
    };
    const Case cases[] = {
        {"benzene single", benzene, 2, 3, BondKind::aromatic},
        {"benzene double", benzene, 1, 2, BondKind::aromatic},
        {"pyridine C-N", pyridine, 1, 6, BondKind::aromatic},
        {"diene double", diene, 1, 2, BondKind::plain},
        {"diene single", diene, 5, 6, BondKind::plain},
        {"naphthalene alternating ring", naphthalene, 7, 8, BondKind::aromatic},
        {"naphthalene ring fused to it", naphthalene, 1, 2, BondKind::aromatic},
        {"naphthalene shared bond", naphthalene, 5, 10, BondKind::aromatic},
        {"exocyclic double bonds", exocyclic, 1, 2, BondKind::plain},
        {"acetate C=O", acetate, 2, 3, BondKind::carboxylate},
        {"acetate C-O-", acetate, 2, 4, BondKind::carboxylate},
        {"acetate C-C", acetate, 1, 2, BondKind::plain},
        {"acid C-OH", acid, 2, 4, BondKind::ester},
        {"acid C=O", acid, 2, 3, BondKind::plain},
        {"amide C-N", amide, 2, 4, BondKind::amide},
        {"ester C(=O)-O", ester, 2, 4, BondKind::ester},
        {"ester O-CH3", ester, 4, 5, BondKind::plain},
        {"ketone C-C", ketone, 2, 4, BondKind::plain},
    };
    for (const Case& c : cases) EXPECT_EQ(kind_of(c.m, c.a, c.b), c.want) << c.what;
}

}  // namespace
}  // namespace orbi::tool
