// Molecules built as a student builds them: atoms from the periodic table,
// Hybrd, Ioniz and Bond through their menus, then the saved file.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "scenario.h"

namespace orbi {
namespace {

using scenario::cells;
using scenario::kind_lines;
using scenario::lines_of;
using scenario::run_keys;

struct V3 {
    double x, y, z;
};
V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(V3 a) {
    return std::sqrt(dot(a, a));
}

V3 at(const std::map<int, scenario::Position>& p, int atom) {
    const auto q = p.at(atom);
    return {static_cast<double>(q.x), static_cast<double>(q.y), static_cast<double>(q.z)};
}

// The angle a-o-b in degrees.
double angle(const std::map<int, scenario::Position>& p, int a, int o, int b) {
    const V3 u = at(p, a) - at(p, o), v = at(p, b) - at(p, o);
    return std::acos(dot(u, v) / (length(u) * length(v))) * 180 / M_PI;
}

// The torsion a-b-c-d in degrees, -180 to 180.
double torsion(const std::map<int, scenario::Position>& p, int a, int b, int c, int d) {
    const V3 b0 = at(p, b) - at(p, a), b1 = at(p, c) - at(p, b), b2 = at(p, d) - at(p, c);
    const V3 n1 = cross(b0, b1), n2 = cross(b1, b2);
    return std::atan2(dot(cross(n1, n2), b1) / length(b1), dot(n1, n2)) * 180 / M_PI;
}

double distance(const std::map<int, scenario::Position>& p, int a, int b) {
    return scenario::distance(p.at(a), p.at(b));
}

// One more bond: the first atom at `first_row` of the menu (moved there from
// its start row with `to_first`), the second with `to_second`, Shared Bond,
// and the candidate the highlight starts on moved by `to_candidate`.
std::string bond(const std::string& to_first, const std::string& to_second,
                 const std::string& to_candidate = "") {
    return "B" + to_first + "<cr>" + to_second + "<cr><cr>" + to_candidate + "<cr>";
}

const std::string k_carbon = scenario::k_to_carbon;
// From carbon's cell back to hydrogen's.
const std::string k_carbon_to_h = "<up><left*13>";

TEST(Bond, WorkedExampleFirstBondsOfAModel) {
    // Carbon sp3, two hydrogens: the first through "sp3'" (fourth line),
    // the second through "sp3`" (third line of the three left).
    const std::string keys = "<cr>A" + k_carbon + "<cr>" + k_carbon_to_h + "<cr><cr><esc>H<cr><down*9><cr>" +
                             bond("", "<down>", "<down*3>") + bond("<up>", "<down>", "<down*2>") + "W";
    auto r = run_keys("worked", keys);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto locations = kind_lines(r.file("TEMP.DAT"), "atomlocation");
    ASSERT_EQ(locations.size(), 3u);
    EXPECT_EQ(locations[0], "atomlocation(1,l(-406,-331,-234,0.772,6.2832,6.2832,6.2832,1290),1)");
    EXPECT_EQ(locations[1],
              "atomlocation(2,l(-406,1160,-234,0.375,4.712387201,3.14159265,1.57079633,3848),1)");
    EXPECT_EQ(locations[2].rfind("atomlocation(3,l(811,-828,469,0.375,", 0), 0u) << locations[2];
}

TEST(Bond, WorkedExampleFirstBondAlone) {
    const std::string keys = "<cr>A" + k_carbon + "<cr>" + k_carbon_to_h + "<cr><esc>H<cr><down*9><cr>" +
                             bond("", "<down>", "<down*3>") + "W";
    auto r = run_keys("worked-first", keys);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kind_lines(r.file("TEMP.DAT"), "atomlocation"),
              (std::vector<std::string>{
                  "atomlocation(1,l(0,-746,0,0.772,6.2832,6.2832,6.2832,1290),1)",
                  "atomlocation(2,l(0,745,0,0.375,4.712387201,3.14159265,1.57079633,3848),1)",
              }))
        << "placed 1 then 2, re-centred 1 then 2 (each to the front), then one redraw reverses them";
    EXPECT_EQ(kind_lines(r.file("TEMP.DAT"), "chemical")[0], "chemical(a(2,\"H \",o(\"1s\",1,\"\xE5\",1)))");
    EXPECT_EQ(kind_lines(r.file("TEMP.DAT"), "chemical")[1],
              "chemical(a(1,\"C \",o(\"sp3'\",1,\"\xE5\",2)))");
    EXPECT_TRUE(kind_lines(r.file("TEMP.DAT"), "bondlist").empty());
    EXPECT_TRUE(kind_lines(r.file("TEMP.DAT"), "number").empty());
}

// The five molecules. Each saved file is kept as a golden file; the shape
// is checked on its own terms.
TEST(Bond, FiveMoleculesThroughTheMenus) {
    struct Case {
        const char* name;
        std::string keys;
        std::function<void(const std::map<int, scenario::Position>&)> shape;
    };
    const std::string methane_keys =
        "<cr>A" + k_carbon + "<cr>" + k_carbon_to_h + "<cr*4><esc>H<cr><down*9><cr>" + bond("", "<down>") +
        bond("<up>", "<down>") + bond("<up*2>", "<down>") + bond("<up*3>", "<down>") + "VW";
    // Both carbons sp2 for a double bond; the sigma bond on the line the
    // highlight starts on, the pi bond on the last of ten lines.
    const std::string ethylene_keys =
        "<cr>A" + k_carbon + "<cr><cr>" + k_carbon_to_h + "<cr*4><esc>H<cr><down*4><cr>H<cr><down*4><cr>" +
        bond("", "<down>") + bond("<up>", "", "<up*20><down*9>") + bond("", "<down*2>") +
        bond("<up*2>", "<down>") + bond("<up*2>", "<down>") + bond("<up*3>", "<down>") + "VW";
    const std::string water_keys = "<cr>A" + std::string(scenario::k_to_oxygen) +
                                   "<cr><up><left*15><cr><cr><esc>" + bond("", "<down>") +
                                   bond("<up>", "<down>") + "VW";
    // Sodium +1, chlorine -1 (the first row of each Ion List).
    const std::string salt_keys =
        "<cr>A<down*2><cr><right*16><cr><esc>I<cr><cr>I<down><cr><cr>" + bond("", "<down>") + "VW";
    // The carbon-carbon bond through both "sp3'" lobes (the last of sixteen
    // lines), then three hydrogens on each carbon.
    const std::string ethane_keys =
        "<cr>A" + k_carbon + "<cr><cr>" + k_carbon_to_h + "<cr*6><esc>H<cr><down*9><cr>H<cr><down*9><cr>" +
        bond("", "<down>", "<up*20><down*15>") + bond("<up>", "<down>") + bond("<up*2>", "<down>") +
        bond("<up*3>", "<down>") + bond("<up*3>", "<down>") + bond("<up*4>", "<down>") +
        bond("<up*5>", "<down>") + "VW";
    const Case cases[] = {
        {"methane", methane_keys,
         [](const auto& p) {
             for (int a = 2; a <= 5; ++a) {
                 EXPECT_NEAR(distance(p, 1, a), 1491, 1.5) << "C-H " << a;
                 for (int b = a + 1; b <= 5; ++b)
                     EXPECT_NEAR(angle(p, a, 1, b), 109.47, 0.2) << a << "-C-" << b;
             }
         }},
        {"ethylene", ethylene_keys,
         [](const auto& p) {
             EXPECT_NEAR(distance(p, 1, 2), 1732, 1.5) << "C=C from the double-bond radius 0.666";
             for (const auto& [atom, at] : p) EXPECT_NEAR(at.y, 0, 1) << "atom " << atom << " in the plane";
             EXPECT_NEAR(angle(p, 2, 1, 3), 120, 0.2);
             EXPECT_NEAR(angle(p, 2, 1, 4), 120, 0.2);
             EXPECT_NEAR(angle(p, 1, 2, 5), 120, 0.2);
             EXPECT_NEAR(angle(p, 1, 2, 6), 120, 0.2);
         }},
        {"water", water_keys,
         [](const auto& p) {
             EXPECT_NEAR(angle(p, 2, 1, 3), 90, 0.2) << "two p orbitals";
             EXPECT_NEAR(distance(p, 1, 2), 1397, 1.5);
             EXPECT_NEAR(distance(p, 1, 3), 1397, 1.5);
         }},
        {"sodium chloride", salt_keys,
         [](const auto& p) { EXPECT_NEAR(distance(p, 1, 2), (1 + 1.81) * 1300, 1.5) << "the ionic radii"; }},
        {"ethane", ethane_keys,
         [](const auto& p) {
             EXPECT_NEAR(distance(p, 1, 2), 2007, 1.5);
             for (int h = 3; h <= 5; ++h) EXPECT_NEAR(angle(p, h, 1, 2), 109.47, 0.2) << "H " << h;
             for (int h = 6; h <= 8; ++h) EXPECT_NEAR(angle(p, h, 2, 1), 109.47, 0.2) << "H " << h;
             for (int h = 6; h <= 8; ++h) {
                 const double t = std::fabs(torsion(p, 3, 1, 2, h));
                 EXPECT_TRUE(std::fabs(t - 60) < 1 || std::fabs(t - 180) < 1)
                     << "staggered: " << t << " for H " << h;
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = run_keys(std::string("molecule-") + c.name, c.keys, {"--screenshot", "view.png"});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string saved = r.file("TEMP.DAT");
        EXPECT_TRUE(kind_lines(saved, "bondlist").empty());
        EXPECT_TRUE(kind_lines(saved, "number").empty());
        const auto p = scenario::positions(saved);
        c.shape(p);
        std::string file_name = std::string("molecules/") + c.name + ".DAT";
        for (char& ch : file_name)
            if (ch == ' ') ch = '_';
        scenario::expect_golden_file(saved, file_name);
    }
}

// A model imported from another program's file, then built on as by hand:
// a hydrogen deleted, a chlorine added and bonded to the lobe it freed. The
// chlorine must land where a hand-built model puts it: tetrahedral to the
// carbon's other partners.
TEST(Bond, OnAnImportedModelTheNewAtomTakesTheFreedLobesPlace) {
    struct Case {
        const char* fixture;
        std::string keys;  // after the file is read
        int carbon, chlorine;
        std::vector<int> others;  // the carbon's other partners
    };
    const std::string chlorine = "A<down*2><right*16><cr><esc>";
    const Case cases[] = {
        {"tetrahedral_methane.sdf", "MD<space><cr><esc>" + chlorine + "B<up*3><cr><down><cr><cr><cr>W", 1, 5,
         {2, 3, 4}},
        {"staggered_ethane.sdf", "MD<space*2><cr><esc>" + chlorine + "B<up*6><cr><down><cr><cr><cr>W", 1, 8,
         {2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const auto dir = testing::fresh_dir(std::string("bond-imported-") + c.fixture);
        const auto imported = testing::run_cli(ORBI_BINARY_DIR "/orbitool",
                                               {"import", (scenario::k_fixtures / c.fixture).string(), "TEMP.DAT"},
                                               dir);
        ASSERT_EQ(imported.status, 0) << imported.err;
        const auto r = testing::run_cli(scenario::k_orbilane, {"--keys-text", "<cr>R" + c.keys}, dir);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto p = scenario::positions(r.file("TEMP.DAT"));
        ASSERT_TRUE(p.count(c.chlorine)) << "the chlorine was placed";
        for (int o : c.others) EXPECT_NEAR(angle(p, o, c.carbon, c.chlorine), 109.47, 0.5) << "atom " << o;
    }
}

// The model without the command bar's setting, which every command sets.
std::string model_of(const std::string& saved) {
    std::string out;
    for (const auto& l : lines_of(saved))
        if (l.rfind("commandactive(", 0) != 0) out += l + "\n";
    return out;
}

// Carbon sp3 bonded to one hydrogen, a second hydrogen still free.
const std::string k_ch_and_h =
    "<cr>A" + k_carbon + "<cr>" + k_carbon_to_h + "<cr><cr><esc>H<cr><down*9><cr>" + bond("", "<down>");

TEST(Bond, NoChoiceChangesNothing) {
    auto before = run_keys("bond-before", k_ch_and_h + "W");
    ASSERT_EQ(before.status, 0) << before.err;
    struct Case {
        const char* what;
        const char* keys;
    };
    const Case cases[] = {
        {"Esc in the first atom menu", "B<esc>"},
        {"Esc in the second atom menu", "B<up><cr><esc>"},
        {"Esc in the Bond Type menu", "B<up><cr><down><cr><esc>"},
        {"Esc in the Bond Selection menu", "B<up><cr><down><cr><cr><esc>"},
        {"Enter on a row without a number", "B<up><cr><down><cr><cr><down*5><cr>"},
        {"the same atom twice", "B<up><cr><up><cr><cr>"},
        {"Enter below the atoms", "B<down*5><cr>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = run_keys("bond-esc", k_ch_and_h + c.keys + "W");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(model_of(r.file("TEMP.DAT")), model_of(before.file("TEMP.DAT")));
    }
    auto empty = run_keys("bond-empty", "<cr>BW");
    EXPECT_EQ(kind_lines(empty.file("TEMP.DAT"), "number").size(), 0u) << "no atoms: nothing asked";
}

TEST(Bond, AtomsThatCannotBePlacedStayBondedWithoutPosition) {
    struct Case {
        const char* what;
        std::string keys;
        std::vector<int> placed;
        const char* bonded;  // a lobe record that must be bonded
    };
    const Case cases[] = {
        // Hydrogen hybridized with its "s" row: no radius for its "1s".
        {"a radius that fails",
         "<cr>A" + k_carbon + "<cr>" + k_carbon_to_h + "<cr><esc>H<cr><down*9><cr>H<down><cr><cr>" +
             bond("", "<down>"),
         {1},
         "chemical(a(2,\"H \",o(\"1s\",1,\"\xE5\",1)))"},
        // Two free hydrogens bonded to each other while the others stand.
        {"neither atom placed while others are",
         k_ch_and_h + "A<cr><esc>" + bond("<down>", "<down*2>"),
         {1, 2},
         "chemical(a(4,\"H \",o(\"1s\",1,\"\xE5\",3)))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = run_keys("bond-unplaced", c.keys + "W");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string saved = r.file("TEMP.DAT");
        std::vector<int> placed;
        for (const auto& [atom, at] : scenario::positions(saved)) placed.push_back(atom);
        EXPECT_EQ(placed, c.placed);
        EXPECT_NE(saved.find(c.bonded), std::string::npos) << saved;
        EXPECT_TRUE(kind_lines(saved, "bondlist").empty());
        EXPECT_TRUE(kind_lines(saved, "number").empty());
    }
}

TEST(Bond, LongCandidateListScrollsAndTheShownRowsStillChoose) {
    // Two manganese atoms: five single d electrons each, 25 sigma lines and
    // their line breaks for the 23 rows of the window. The first three
    // scroll away; Enter on the top row takes candidate 4, "3d(a)" with
    // "3d(d)".
    auto r =
        run_keys("bond-scroll", "<cr>A<down*3><right*6><cr><cr><esc>B<cr><down><cr><cr><dump:list><cr>W");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = lines_of(r.file("list.txt"));
    EXPECT_EQ(cells(rows[1], 21, 39), ">  4 | bond   1(3d(a)1) and   2(3d(d)1)");
    EXPECT_EQ(cells(rows[22], 21, 39), "  25 | bond   1(3d(e)1) and   2(3d(e)1)");
    const std::string saved = r.file("TEMP.DAT");
    EXPECT_NE(saved.find("chemical(a(2,\"Mn\",o(\"3d(d)\",1,\"\xE5\",1)))"), std::string::npos) << saved;
    EXPECT_NE(saved.find("chemical(a(1,\"Mn\",o(\"3d(a)\",1,\"\xE5\",2)))"), std::string::npos) << saved;
}

TEST(Ioniz, IonListAndAnIonMade) {
    auto c = run_keys("ion-carbon", "<cr>A" + k_carbon + "<cr><esc>I<cr><dump:list><cr>W");
    ASSERT_EQ(c.status, 0) << c.err;
    const auto rows = lines_of(c.file("list.txt"));
    EXPECT_EQ(cells(rows[3], 21, 24), "         Valence  Radius");
    EXPECT_EQ(cells(rows[4], 21, 22), ">  1      -4       2.6");
    EXPECT_EQ(cells(rows[5], 21, 22), "   2      4      0.15 ");
    EXPECT_EQ(cells(rows[24], 0, 40), "Select Ion (use escape for no selection)");
    const std::string saved = c.file("TEMP.DAT");
    EXPECT_NE(saved.find("chemical(a(1,\"C \",o(\"ion\",-4,\"no\",0)))"), std::string::npos) << saved;
    EXPECT_EQ(kind_lines(saved, "valencelist").size(), 4u) << "one per electron added";
    EXPECT_NE(lines_of(c.file("screen.txt"))[4].find("Atom Ionized"), std::string::npos);

    // Lithium forms no ion: the list is its header alone and nothing changes.
    auto li = run_keys("ion-lithium", "<cr>A<down><cr><esc>I<cr><cr>W");
    ASSERT_EQ(li.status, 0) << li.err;
    EXPECT_TRUE(kind_lines(li.file("TEMP.DAT"), "valencelist").empty());
    EXPECT_EQ(li.file("TEMP.DAT").find("\"ion\""), std::string::npos);
}

}  // namespace
}  // namespace orbi
