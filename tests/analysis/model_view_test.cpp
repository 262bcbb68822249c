// From the builder's facts to atoms, bonds and charges, and the geometry
// measured on them.
#include "analysis/model_view.h"

#include <gtest/gtest.h>

#include "files/chemical_text.h"
#include "analysis/geometry_report.h"

namespace orbi::tool {
namespace {

// Parses the fixture under the source name "fixture". On a parse error it records a non-fatal
// failure carrying the parser's message and returns an empty FactStore, so the test goes on and
// its later expectations report what is missing.
FactStore parsed(const std::string& text) {
    auto r = parse_chemical_text(text, "fixture");
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
    return r.ok() ? std::move(*r) : FactStore{};
}

// Two carbons joined by a sigma and a pi pair, a hydrogen on one side whose
// pair is noted on the hydrogen only, a sodium and a chloride in an ionic
// pair, and a hydrogen bonded but never placed.
const char* const k_mixed =
    "chemical_name(\" ene \")\n"
    "chemical(a(1,\"C \",o(\"sp2'\",1,\"\xE5\",2)))\n"
    "chemical(a(2,\"C \",o(\"sp2`\",1,\"\xE5\",1)))\n"
    "chemical(a(1,\"C \",o(\"2p(z)\",1,\"\xE3\",2)))\n"
    "chemical(a(2,\"C \",o(\"2p(z)\",1,\"\xE3\",1)))\n"
    "chemical(a(3,\"H \",o(\"1s\",1,\"\xE5\",1)))\n"
    "chemical(a(4,\"Na\",o(\"ion\",1,\"ion\",5)))\n"
    "chemical(a(5,\"Cl\",o(\"ion\",1,\"ion\",4)))\n"
    "chemical(a(6,\"H \",o(\"1s\",1,\"\xE5\",2)))\n"
    "chemical(a(2,\"C \",o(\"sp2^\",1,\"\xE5\",6)))\n"
    "chemical(a(7,\"O \",o(\"ion\",-2,\"no\",0)))\n"
    "atomlocation(1,l(0,0,0,0.666,6.2832,6.2832,6.2832,1290),1)\n"
    "atomlocation(2,l(1300,0,0,0.666,0,0,0,1290),1)\n"
    "atomlocation(3,l(0,1300,0,0.375,0,0,0,3848),1)\n"
    "atomlocation(4,l(0,0,2600,1,0,0,0,3074),1)\n"
    "atomlocation(5,l(0,0,5200,1.81,0,0,0,2316),1)\n"
    "atomlocation(7,l(0,0,-2600,1.4,0,0,0,269),1)\n"
    "valencelist(5,0,-1)\n"
    "valencelist(4,0,1)\n"
    "valencelist(4,0,2)\n";

// Atoms are kept in number order, so index 3 is atom 4 (Na) and index 5 is atom 6. Atom 6 has no
// atomlocation fact, so its position stays empty. Atom 2 sits at x = 1300 model units, which reads
// back as 1.0.
TEST(ModelView, AtomsBondsIonsAndCharges) {
    const ModelView m = model_view(parsed(k_mixed));
    EXPECT_EQ(m.name, "ene") << "blanks around the name go";
    ASSERT_EQ(m.atoms.size(), 7u);
    EXPECT_EQ(m.atoms[3].element, "Na") << "two-letter symbols stay whole";
    EXPECT_EQ(m.atoms[0].element, "C") << "the trailing blank goes";
    ASSERT_TRUE(m.atoms[1].position.has_value());
    EXPECT_DOUBLE_EQ(m.atoms[1].position->x, 1.0) << "1300 model units are one angstrom";
    EXPECT_FALSE(m.atoms[5].position.has_value()) << "atom 6 was never placed";

    struct Case {
        int16_t a, b;
        int sigma, pi;
        const char* why;
    };
    // Bonds come sorted by atom pair. 1-2 gets its sigma from the two sp2 records that name each
    // other and its pi from the 2p(z) records. 1-3 rests only on atom 3's 1s record pointing to
    // atom 1. 2-6 comes from atom 2's sp2^ and atom 6's 1s.
    const Case want[] = {{1, 2, 1, 1, "sigma + pi is a double bond"},
                         {1, 3, 1, 0, "a pair noted on one atom only still counts once"},
                         {2, 6, 1, 0, "a bond to an unplaced atom is still a bond"}};
    // The Na and Cl "ion" records name each other, so they land in m.ionic and add nothing to
    // m.bonds.
    ASSERT_EQ(m.bonds.size(), std::size(want)) << "the ionic pair is no bond";
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(m.bonds[i].a, want[i].a) << want[i].why;
        EXPECT_EQ(m.bonds[i].b, want[i].b) << want[i].why;
        EXPECT_EQ(m.bonds[i].sigma, want[i].sigma) << want[i].why;
        EXPECT_EQ(m.bonds[i].pi, want[i].pi) << want[i].why;
    }
    ASSERT_EQ(m.ionic.size(), 1u);
    EXPECT_EQ(m.ionic[0].a, 4);
    EXPECT_EQ(m.ionic[0].b, 5);
    // Atom 4 has two order-0 valencelist facts, (4,0,1) and then (4,0,2), and the first one in
    // store order wins.
    EXPECT_EQ(m.atom(4)->charge, 1) << "the first order-0 valencelist fact, not the bonded record's 1";
    EXPECT_EQ(m.atom(5)->charge, -1);
    // Oxygen 7 has no valencelist fact, so its charge comes from the -2 its unpaired ion record
    // carries.
    EXPECT_EQ(m.atom(7)->charge, -2) << "a free ion record holds its charge";
    EXPECT_EQ(m.atom(1)->charge, 0);
    // Hill order puts carbon first (C2), then hydrogen (atoms 3 and 6, giving H2), then the rest
    // alphabetically: Cl, Na, O.
    EXPECT_EQ(hill_formula(m), "C2H2ClNaO");
}

// With no carbon, hydrogen gets no special place and sorts alphabetically with the rest: Cl, H2,
// Na, O. An empty model gives an empty string.
TEST(ModelView, HillFormulaWithoutCarbonIsAlphabetical) {
    ModelView m;
    for (const char* e : {"O", "H", "H", "Cl", "Na"}) m.atoms.push_back(ModelAtom{0, e, std::nullopt, 0});
    EXPECT_EQ(hill_formula(m), "ClH2NaO");
    EXPECT_EQ(hill_formula(ModelView{}), "");
}

// Charges come from the model's ions; the parts are what covalent bonds
// hold together.
TEST(ModelView, WrittenFormulaPutsCationsFirstWithTheirCharges) {
    struct Atom {
        const char* element;
        int charge;
    };
    struct Case {
        std::vector<Atom> atoms;  // numbered from 1
        std::vector<std::pair<int16_t, int16_t>> bonds;
        const char* want;
        const char* why;
    };
    // Each expected string writes a charge as Unicode superscript digits and signs. A count goes
    // before a repeated species, as in 2Cl. Ions that differ only in charge stay apart and appear
    // in atom order.
    const Case cases[] = {
        {{{"C", 0}, {"H", 0}, {"H", 0}, {"H", 0}, {"H", 0}},
         {{1, 2}, {1, 3}, {1, 4}, {1, 5}},
         "CH4",
         "no charge: the Hill formula"},
        {{{"Na", 0}, {"Cl", 0}}, {}, "ClNa", "atoms that are no ions keep the Hill order"},
        {{{"Na", 1}, {"Cl", -1}}, {}, "Na\u207A Cl\u207B", "the tutorial's salt"},
        {{{"Cl", -1}, {"Na", 1}}, {}, "Na\u207A Cl\u207B", "the cation first whatever the numbers"},
        {{{"Cl", -1}, {"Mg", 2}, {"Cl", -1}}, {}, "Mg\u00B2\u207A 2Cl\u207B", "equal ions counted"},
        {{{"Al", 3}, {"O", -2}, {"O", -2}, {"Al", 3}, {"O", -2}},
         {},
         "2Al\u00B3\u207A 3O\u00B2\u207B",
         "both counted"},
        {{{"N", 1}, {"H", 0}, {"H", 0}, {"H", 0}, {"H", 0}, {"Cl", -1}},
         {{1, 2}, {1, 3}, {1, 4}, {1, 5}},
         "H4N\u207A Cl\u207B",
         "a charged molecule is one species"},
        {{{"Na", 1}, {"Cl", -1}, {"O", 0}, {"H", 0}, {"H", 0}},
         {{3, 4}, {3, 5}},
         "Na\u207A Cl\u207B H2O",
         "the neutral parts after the ions"},
        {{{"N", 1}, {"O", -1}, {"C", 0}}, {{1, 2}, {2, 3}}, "CNO", "charges that cancel in one part"},
        {{{"Fe", 3}, {"Fe", 2}, {"Cl", -1}},
         {},
         "Fe\u00B3\u207A Fe\u00B2\u207A Cl\u207B",
         "the same element with two charges, in atom order"},
    };
    // Atoms are numbered from 1 in case order, with no positions. Each listed pair becomes a
    // one-sigma, zero-pi bond, so the covalent parts are just the connected groups of those pairs.
    for (const Case& c : cases) {
        ModelView m;
        for (size_t i = 0; i < c.atoms.size(); ++i)
            m.atoms.push_back(
                {static_cast<int16_t>(i + 1), c.atoms[i].element, std::nullopt, c.atoms[i].charge});
        for (const auto& [a, b] : c.bonds) m.bonds.push_back({a, b, 1, 0});
        EXPECT_EQ(written_formula(m), c.want) << c.why;
    }
    EXPECT_EQ(written_formula(ModelView{}), "");
}

// angle_degrees takes its vertex as the middle argument, so (x, o, y) measures the angle at the
// origin.
TEST(Geometry, AnglesAndTorsionSigns) {
    const Vec3 o{0, 0, 0}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    EXPECT_NEAR(angle_degrees(x, o, y), 90.0, 1e-9);
    EXPECT_NEAR(angle_degrees(x, o, Vec3{-1, 0, 0}), 180.0, 1e-9);
    EXPECT_EQ(angle_degrees(o, o, y), 0.0) << "a leg of no length gives 0, not NaN";
    struct Case {
        Vec3 d;
        double degrees;
        const char* why;
    };
    // a = +x, b = origin, c = +z; d above c.
    const Case cases[] = {{Vec3{1, 0, 1}, 0.0, "eclipsed"},
                          {Vec3{-1, 0, 1}, 180.0, "anti"},
                          {Vec3{0, 1, 1}, 90.0, "clockwise seen from b to c is positive"},
                          {Vec3{0, -1, 1}, -90.0, "anticlockwise is negative"}};
    // The torsion looks down b to c, the z axis. Its sign tells which way d turns from a: d at +y
    // gives +90 and d at -y gives -90.
    for (const auto& c : cases) EXPECT_NEAR(torsion_degrees(x, o, z, c.d), c.degrees, 1e-9) << c.why;
}

// k_mixed again, with at most 3 contacts asked for. Of the three bonds, only 2-6 lacks a length,
// because atom 6 has no position. The 1-2 bond spans 1300 units, which is 1.0.
TEST(Geometry, ReportSkipsUnplacedAtomsAndHydrogenAxes) {
    const ModelView m = model_view(parsed(k_mixed));
    const GeometryReport g = geometry_report(m, 3);
    ASSERT_EQ(g.bonds.size(), 2u) << "no length to the unplaced atom 6";
    EXPECT_NEAR(g.bonds[0].length, 1.0, 1e-12);
    // C1's neighbours 2 and 3 sit at +x and +y from it, which gives 90 degrees. C2's only other
    // neighbour is atom 6, which has no position, so C2 yields no angle.
    ASSERT_EQ(g.angles.size(), 1u) << "only C1 has two placed neighbours";
    EXPECT_EQ(g.angles[0].i, 1);
    EXPECT_NEAR(g.angles[0].degrees, 90.0, 1e-9);
    EXPECT_TRUE(g.torsions.empty()) << "C1=C2 has no placed neighbour on C2's side";
    ASSERT_EQ(g.contacts.size(), 3u) << "limited as asked";
    for (size_t i = 1; i < g.contacts.size(); ++i)
        EXPECT_LE(g.contacts[i - 1].distance, g.contacts[i].distance) << "shortest first";
    for (const auto& c : g.contacts) EXPECT_FALSE(m.bonded(c.a, c.b)) << c.a << "-" << c.b;
}

}  // namespace
}  // namespace orbi::tool
