// The measurements the page shows, read back as JSON.
#include "companion/measurements.h"

#include <gtest/gtest.h>

#include "companion/json_value.h"
#include "analysis/geometry_report.h"
#include "analysis/model_view.h"
#include "support/tutorial_molecules.h"

namespace orbi {
namespace {

using testing::Json;


using testing::molecule;
using testing::parsed;

// Parses the measurements_json output with the strict reader. On bad JSON it records a failure and
// returns a null Json, whose lookups give empty values, so the test goes on to report the missing
// fields as well.
Json measured(const FactStore& store) {
    const std::string text = measurements_json(store);
    auto json = testing::JsonReader(text).read();
    EXPECT_TRUE(json.has_value()) << "not JSON: " << text;
    return json ? *json : Json{};
}

TEST(Measurements, TutorialMethane) {
    const FactStore store = molecule("methane");
    const Json m = measured(store);
    EXPECT_EQ(m["formula"].text, "CH4");
    EXPECT_EQ(m["name"].kind, Json::string) << "no name is an empty string";
    ASSERT_EQ(m["atoms"].size(), 5u);
    EXPECT_EQ(m["atoms"][0]["element"].text, "C");
    // Atoms are numbered from 1 in the model's order, so the fifth entry is atom 5.
    EXPECT_EQ(m["atoms"][4]["number"].num, 5);
    EXPECT_EQ(m["atoms"][0]["hybrid"].text, "sp3");
    EXPECT_EQ(m["atoms"][0]["steric_number"].num, 4);

    ASSERT_EQ(m["bonds"].size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const Json& b = m["bonds"][i];
        EXPECT_EQ(b["a"].num, 1) << i;
        // Carbon is atom 1 and the hydrogens are 2 to 5, and bonds are listed by (a, b), so bond i
        // joins 1 and i + 2.
        EXPECT_EQ(b["b"].num, static_cast<double>(i + 2)) << "bonds by (a, b)";
        EXPECT_EQ(b["pair"].text, "C-H") << i;
        EXPECT_EQ(b["order"].num, 1) << i;
        EXPECT_NEAR(b["length"].num, 1.147, 0.0005) << "the model's own C-H length";
        EXPECT_EQ(b["typical"].num, 1.09) << "C-H as measured in real molecules";
        EXPECT_EQ(b["kind"].text, "") << "a plain bond, named by no group";
    }
    // Four hydrogens around one carbon give 4 × 3 / 2 = 6 H-C-H angles.
    ASSERT_EQ(m["angles"].size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(m["angles"][i]["atoms"].text, "H-C-H") << i;
        EXPECT_EQ(m["angles"][i]["i"].num, 1) << "the angle is at the carbon";
        EXPECT_NEAR(m["angles"][i]["degrees"].num, 109.47, 0.05) << i;
    }
    EXPECT_EQ(m["torsions"].size(), 0u) << "no bond between two heavy atoms";
    ASSERT_EQ(m["contacts"].size(), 6u) << "every H-H pair, fewer than ten";
    EXPECT_EQ(m["contacts"][0]["pair"].text, "H-H");
    // With C-H at 1.147 and the tetrahedral angle, each H-H distance is 2 × 1.147 × sin(109.47° /
    // 2) ≈ 1.873, within the 0.001 allowed.
    EXPECT_NEAR(m["contacts"][0]["distance"].num, 1.872, 0.001);
}

// What a teacher points at in the tutorial's water: the oxygen bonded by
// two plain p orbitals, its 2s and 2p(x) pairs left, four places taken.
TEST(Measurements, TutorialWaterLonePairs) {
    const Json m = measured(molecule("water"));
    ASSERT_EQ(m["atoms"].size(), 3u);
    const Json& o = m["atoms"][0];
    EXPECT_EQ(o["element"].text, "O");
    EXPECT_EQ(o["hybrid"].text, "") << "the tutorial does not hybridise the oxygen";
    EXPECT_EQ(o["lone_pairs"].num, 2);
    EXPECT_EQ(o["lone_electrons"].num, 0);
    // Two bonds plus two lone pairs give the oxygen four places.
    EXPECT_EQ(o["steric_number"].num, 4);
    EXPECT_EQ(o["charge"].num, 0);
    EXPECT_EQ(m["atoms"][1]["steric_number"].num, 1);
}

// The tutorial's salt, as its scenario saved it: Na+ and Cl- in an ionic
// bond, which is neither a covalent bond nor a chance contact.
TEST(Measurements, TutorialSalt) {
    const Json m = measured(molecule("sodium_chloride"));
    EXPECT_EQ(m["formula"].text, "Na\u207A Cl\u207B") << "the cation first, both charges";
    EXPECT_EQ(m["bonds"].size(), 0u);
    ASSERT_EQ(m["ionic"].size(), 1u);
    const Json& p = m["ionic"][0];
    EXPECT_EQ(p["a"].num, 1);
    EXPECT_EQ(p["b"].num, 2);
    EXPECT_EQ(p["pair"].text, "Na-Cl");
    EXPECT_EQ(p["charge_a"].num, 1);
    EXPECT_EQ(p["charge_b"].num, -1);
    EXPECT_NEAR(p["distance"].num, 2.810, 0.0005) << "the program's radii, 1 + 1.81";
    EXPECT_NEAR(p["typical"].num, 2.83, 1e-12) << "Shannon's six-coordinate radii, 1.02 + 1.81";
    EXPECT_EQ(m["contacts"].size(), 0u) << "the bonded ions are no non-bonded pair";
}

// The numbers are the very doubles `orbitool info` computes: nothing is
// rounded on the way.
TEST(Measurements, NumbersAreTheReportsUnrounded) {
    const FactStore store = molecule("ethane");
    const tool::ModelView view = tool::model_view(store);
    const tool::GeometryReport r = tool::geometry_report(view, 10);
    const Json m = measured(store);
    ASSERT_EQ(m["bonds"].size(), r.bonds.size());
    for (size_t i = 0; i < r.bonds.size(); ++i)
        EXPECT_EQ(m["bonds"][i]["length"].num, r.bonds[i].length) << i;
    ASSERT_EQ(m["angles"].size(), r.angles.size());
    for (size_t i = 0; i < r.angles.size(); ++i)
        EXPECT_EQ(m["angles"][i]["degrees"].num, r.angles[i].degrees) << i;
    // Each carbon's three hydrogens pair with the other carbon's three: 3 × 3 = 9 H-C-C-H
    // torsions.
    ASSERT_EQ(m["torsions"].size(), 9u) << "three hydrogens on each carbon";
    for (size_t i = 0; i < r.torsions.size(); ++i) {
        const Json& t = m["torsions"][i];
        EXPECT_EQ(t["degrees"].num, r.torsions[i].degrees) << i;
        EXPECT_EQ(t["atoms"].text, "H-C-C-H") << i;
        EXPECT_EQ(t["b"].num, r.torsions[i].b) << i;
        EXPECT_EQ(t["c"].num, r.torsions[i].c) << i;
    }
    // Ethane's eight atoms form 28 pairs; its seven bonds leave 21 non-bonded. Comparing by index
    // requires both lists to be in the same order.
    ASSERT_EQ(m["contacts"].size(), 10u) << "the ten closest of the 21 pairs not bonded";
    for (size_t i = 0; i < r.contacts.size(); ++i)
        EXPECT_EQ(m["contacts"][i]["distance"].num, r.contacts[i].distance) << i;
}

TEST(Measurements, TypicalLengthByPairAndOrder) {
    struct Case {
        const char* molecule;
        const char* pair;
        int order;
        double typical;
    };
    const Case cases[] = {
        {"ethylene", "C-C", 2, 1.34},
        {"ethane", "C-C", 1, 1.54},
        {"water", "O-H", 1, 0.96},
    };
    // Every bond with the named pair is checked. found makes sure at least one exists, so a
    // missing bond fails instead of passing silently.
    for (const Case& c : cases) {
        const Json m = measured(molecule(c.molecule));
        bool found = false;
        for (const Json& b : m["bonds"].items)
            if (b["pair"].text == c.pair) {
                found = true;
                EXPECT_EQ(b["order"].num, c.order) << c.molecule << " " << c.pair;
                EXPECT_EQ(b["typical"].num, c.typical) << c.molecule << " " << c.pair;
            }
        EXPECT_TRUE(found) << c.molecule << " has a " << c.pair << " bond";
    }
}

// A hand-made model: a name in the code page with a control byte, a bond
// whose atom was never placed, a pair the table lacks, and an ionic pair,
// which is no bond.
TEST(Measurements, NamesEscapedAndGapsNull) {
    // Carbon 1 has two records: one to hydrogen 2, which has no atomlocation, and one to xenon 3.
    // The expected lengths divide model positions by 1300, so xenon at 2600 gives 2.0, and the
    // ions, 5200 and 8000 apart along y, give 2800 / 1300.
    const Json m =
        measured(parsed("chemical_name(\"M\x81ller\x01\")\n"
                        "chemical(a(1,\"C \",o(\"sp3'\",1,\"\xE5\",2)))\n"
                        "chemical(a(2,\"H \",o(\"1s\",1,\"\xE5\",1)))\n"
                        "chemical(a(1,\"C \",o(\"sp3`\",1,\"\xE5\",3)))\n"
                        "chemical(a(3,\"Xe\",o(\"sp3\",1,\"\xE5\",1)))\n"
                        "chemical(a(4,\"Na\",o(\"ion\",1,\"ion\",5)))\n"
                        "chemical(a(5,\"Cl\",o(\"ion\",1,\"ion\",4)))\n"
                        "atomlocation(1,l(0,0,0,0.772,0,0,0,1290),1)\n"
                        "atomlocation(3,l(2600,0,0,1.3,0,0,0,1290),1)\n"
                        "atomlocation(4,l(0,5200,0,1,0,0,0,3074),1)\n"
                        "atomlocation(5,l(0,8000,0,1.81,0,0,0,2316),1)\n"));
    EXPECT_EQ(m["name"].text, "M\u00FCller\x01") << "code page 437 to UTF-8, the control byte escaped";
    // C-H and C-Xe come from the two carbon records; the Na and Cl records with ion orbitals do
    // not count as bonds.
    ASSERT_EQ(m["bonds"].size(), 2u) << "the ionic pair is no bond";
    EXPECT_EQ(m["bonds"][0]["pair"].text, "C-H");
    EXPECT_EQ(m["bonds"][0]["length"].kind, Json::null) << "the hydrogen was never placed";
    EXPECT_EQ(m["bonds"][0]["typical"].num, 1.09);
    EXPECT_EQ(m["bonds"][1]["pair"].text, "C-Xe");
    EXPECT_EQ(m["bonds"][1]["length"].num, 2.0);
    EXPECT_EQ(m["bonds"][1]["typical"].kind, Json::null) << "the table has no C-Xe";
    for (const Json& c : m["contacts"].items) {
        EXPECT_FALSE(c["a"].num == 2 || c["b"].num == 2) << "an atom without a position is in no contact";
        EXPECT_FALSE(c["a"].num == 4 && c["b"].num == 5) << "the ionic pair is no contact";
    }
    ASSERT_EQ(m["ionic"].size(), 1u);
    EXPECT_EQ(m["ionic"][0]["pair"].text, "Na-Cl");
    EXPECT_NEAR(m["ionic"][0]["distance"].num, 2800.0 / 1300, 1e-12);
    EXPECT_EQ(m["ionic"][0]["typical"].kind, Json::null)
        << "no valencelist: charges unknown, nothing guessed";
    // Hill order puts C first and H next, then the rest alphabetically: Cl, Na, Xe.
    EXPECT_EQ(m["formula"].text, "CHClNaXe") << "no charged atom: the Hill formula";
}

TEST(Measurements, EmptyModel) {
    FactStore store;
    store.put_start_facts();
    // With nothing beyond the start facts, every list is empty and both scale fields are null. The
    // exact string also fixes the key order and the spacing after colons and commas.
    EXPECT_EQ(
        measurements_json(store),
        "{\"name\": \"\", \"formula\": \"\", \"atoms\": [], \"bonds\": [], \"apparent_scale\": null, "
        "\"scale_warning\": null, \"ionic\": [], \"angles\": [], "
        "\"torsions\": [], \"contacts\": []}");
}

}  // namespace
}  // namespace orbi
