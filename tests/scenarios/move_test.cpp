// The Move command through its menu, on molecules saved by the bond
// scenarios: turning, moving, recolouring, deleting and sigma-bond
// rotation, and what each leaves in the saved file.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

#include "scenario.h"

namespace orbi {
namespace {

namespace fs = std::filesystem;
using scenario::distance;
using scenario::kind_lines;
using scenario::lines_of;
using scenario::Position;
using scenario::positions;
using testing::CliRun;

// Runs `keys` on a molecule saved by the bond scenarios, read with R first.
CliRun on_molecule(const std::string& molecule, const std::string& keys) {
    auto dir = testing::fresh_dir("move-" + molecule);
    fs::copy_file(scenario::k_golden / "molecules" / (molecule + ".DAT"), dir / "TEMP.DAT");
    return testing::run_cli(scenario::k_orbilane,
                            {"--keys-text", "<cr>R" + keys, "--text-dump", "screen.txt"}, dir);
}

std::string original(const std::string& molecule) {
    return CliRun{0, "", scenario::k_golden / "molecules", ""}.file(molecule + ".DAT");
}

TEST(Move, TurnsAboutTheAxes) {
    // Methane's top hydrogen (0, 1491, 0): -90 degrees about X takes it to
    // (0, 0, -1491), then -45 about Y to (1054, 0, -1054).
    auto r = on_molecule("methane", "MX90<cr>MY45<cr>W");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto before = positions(original("methane")), after = positions(r.file("TEMP.DAT"));
    EXPECT_EQ(after.at(5), (Position{1054, 0, -1054}));
    EXPECT_EQ(after.at(1), (Position{0, 0, 0}));
    for (int a = 2; a <= 5; ++a)
        EXPECT_NEAR(distance(after.at(a), after.at(1)), distance(before.at(a), before.at(1)), 1.5) << a;

    // Not a whole number: nothing turns, and the text screen stays.
    auto bad = on_molecule("methane", "MX4a<cr>W");
    ASSERT_EQ(bad.status, 0) << bad.err;
    EXPECT_EQ(positions(bad.file("TEMP.DAT")), before);
    EXPECT_NE(lines_of(bad.file("screen.txt"))[17].find("Enter Angle to rotate : 4a"), std::string::npos);
}

TEST(Move, AtomMoveGoesWhereTheCursorEnds) {
    struct Case {
        const char* what;
        const char* setup;  // keys before Move
        Position shift;     // of hydrogen 2, in placed units
        bool expand = false;
    };
    // Four steps right and two up, 200 placed units each.
    const Case cases[] = {
        {"front", "", {800, 400, 0}},
        {"top: up is -Z", "<down>", {800, 0, -400}},
        {"front with Expand View: placed units are two model units", "SE<esc>", {800, 400, 0}, true},
        {"right side: right is -Z", "<down*2>", {0, 400, -800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = on_molecule("methane", std::string(c.setup) + "MA<space><cr><right*3><up*2><cr>W");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto before = positions(original("methane")), after = positions(r.file("TEMP.DAT"));
        // With Expand View a coordinate is halved (dropping its odd unit) on
        // the way to the screen and doubled on the way back.
        auto moved = [&](int from, int by) { return c.expand && by != 0 ? 2 * (from / 2 + by) : from + by; };
        const Position b = before.at(2);
        EXPECT_EQ(after.at(2),
                  (Position{moved(b.x, c.shift.x), moved(b.y, c.shift.y), moved(b.z, c.shift.z)}));
        for (int a : {1, 3, 4, 5}) EXPECT_EQ(after.at(a), before.at(a)) << "atom " << a << " stays";
        EXPECT_EQ(kind_lines(r.file("TEMP.DAT"), "chemical"), kind_lines(original("methane"), "chemical"))
            << "its bonds go with it";
    }
    auto left = on_molecule("methane", "MA<space><cr><right*3>XW");
    EXPECT_EQ(positions(left.file("TEMP.DAT")), positions(original("methane"))) << "left with another key";
}

TEST(Move, ChangeColorRecoloursTheElement) {
    // Colour 4 (Orange) for carbon, chosen through the hydrogen-free line 1.
    auto r = on_molecule("ethane", "MC<cr><down*2><cr>W");
    ASSERT_EQ(r.status, 0) << r.err;
    auto ends_with = [](const std::string& l, const std::string& tail) {
        return l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0;
    };
    for (const auto& l : kind_lines(r.file("TEMP.DAT"), "atomlocation")) {
        const bool carbon = l.rfind("atomlocation(1,", 0) == 0 || l.rfind("atomlocation(2,", 0) == 0;
        EXPECT_TRUE(ends_with(l, carbon ? ",4),1)" : ",3848),1)")) << l;
    }
    auto esc = on_molecule("ethane", "MC<cr><esc>W");
    EXPECT_EQ(kind_lines(esc.file("TEMP.DAT"), "atomlocation").size(), 8u);
    std::set<std::string> was, is;
    for (const auto& l : kind_lines(original("ethane"), "atomlocation")) was.insert(l);
    for (const auto& l : kind_lines(esc.file("TEMP.DAT"), "atomlocation")) is.insert(l);
    EXPECT_EQ(is, was) << "Esc in the colour menu changes no colour";
}

TEST(Move, DeleteKeepsTheOtherBondsWhole) {
    // Carbon 1 of ethylene: its two hydrogens and the other carbon lose
    // their bonds to it; carbon 2 becomes 1 with its hydrogens renumbered.
    auto r = on_molecule("ethylene", "MD<cr>W");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string saved = r.file("TEMP.DAT");
    EXPECT_EQ(kind_lines(saved, "atom_count"), std::vector<std::string>{"atom_count(6)"});
    const auto before = positions(original("ethylene")), after = positions(saved);
    ASSERT_EQ(after.size(), 5u);
    for (int a = 1; a <= 5; ++a) EXPECT_EQ(after.at(a), before.at(a + 1)) << "old atom " << a + 1;
    EXPECT_EQ(kind_lines(saved, "valencelist"), std::vector<std::string>{"valencelist(1,2,4)"});
    // The hydrogens of old carbon 2 (now 1) are still bonded to it.
    EXPECT_NE(saved.find("chemical(a(4,\"H \",o(\"1s\",1,\"\xE5\",1)))"), std::string::npos) << saved;
    EXPECT_NE(saved.find("chemical(a(5,\"H \",o(\"1s\",1,\"\xE5\",1)))"), std::string::npos) << saved;
    EXPECT_NE(saved.find("chemical(a(2,\"H \",o(\"1s\",1,\"no\",0)))"), std::string::npos)
        << "freed" << saved;

    // Space on the last of five atoms wraps to atom 1; Esc chooses nothing.
    auto wrap = on_molecule("methane", "MD<space*5><cr>W");
    EXPECT_TRUE(kind_lines(wrap.file("TEMP.DAT"), "chemical")[0].find("\"H \"") != std::string::npos);
    EXPECT_EQ(wrap.file("TEMP.DAT").find("\"C \""), std::string::npos) << "the carbon, atom 1, is gone";
    auto esc = on_molecule("methane", "MD<space*2><esc>W");
    EXPECT_EQ(positions(esc.file("TEMP.DAT")), positions(original("methane")));

    // A single placed atom: Space has nowhere to go and takes it.
    auto dir = testing::fresh_dir("move-single");
    std::ofstream(dir / "TEMP.DAT") << "chemical(a(1,\"H \",o(\"1s\",1,\"no\",0)))\n"
                                       "atomlocation(1,l(0,0,0,0.375,6.2832,6.2832,6.2832,3848),1)\n";
    auto single = testing::run_cli(scenario::k_orbilane, {"--keys-text", "<cr>RMD<space>W"}, dir);
    ASSERT_EQ(single.status, 0) << single.err;
    EXPECT_EQ(
        single.file("TEMP.DAT"),
        "chemical_name(\"  \")\ncommandactive(\"Move \")\nviewshown(\"Fnt\")\ngrid(8)\natom_count(1)\n");
}

TEST(Move, SigmaBondRotationTurnsOneEnd) {
    // Pivot carbon 2, fixed carbon 1, 60 degrees: staggered to eclipsed.
    auto r = on_molecule("ethane", "MS<space><cr><cr>60<cr>W");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto before = positions(original("ethane")), after = positions(r.file("TEMP.DAT"));
    for (int a : {1, 2, 3, 4, 5})
        EXPECT_LE(distance(after.at(a), before.at(a)), 3) << "atom " << a << " stays";
    const Position c2 = after.at(2);
    for (int h : {6, 7, 8}) {
        EXPECT_NEAR(distance(after.at(h), c2), distance(before.at(h), before.at(2)), 2) << "H " << h;
        EXPECT_NEAR(after.at(h).y, before.at(h).y, 2) << "turned about the C-C axis (Y)";
        EXPECT_NEAR(distance(after.at(h), before.at(h)), 1406, 3) << "by 60 degrees on a 1406 circle";
    }
    std::set<std::pair<int, int>> ends_up, lower;
    for (int h : {6, 7, 8}) ends_up.insert({after.at(h).x, after.at(h).z});
    for (int h : {3, 4, 5}) lower.insert({before.at(h).x, before.at(h).z});
    for (const auto& [x, z] : ends_up) {
        bool over_one = false;
        for (const auto& [lx, lz] : lower) over_one |= std::hypot(x - lx, z - lz) < 4;
        EXPECT_TRUE(over_one) << "eclipsed: (" << x << ", " << z << ") over a lower hydrogen";
    }
}

// Careless keys through the Move menu: the program ends normally and the
// saved model stays consistent.
TEST(Move, CarelessKeysKeepTheStoreConsistent) {
    const char* keys[] = {"<space>", "<esc>", "<cr>", "<up>", "<down>", "<left>", "<right>", "M",
                          "M",       "M",     "A",    "C",    "D",      "R",      "S",       "X",
                          "Y",       "Z",     "1",    "9",    "-",      "W"};
    std::mt19937 random(11);
    for (int round = 0; round < 12; ++round) {
        std::string script;
        for (int i = 0; i < 150; ++i) script += keys[random() % std::size(keys)];
        SCOPED_TRACE(script);
        auto r = on_molecule(round % 2 ? "ethane" : "methane", script + "<esc><esc>0<cr><esc>W");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string saved = r.file("TEMP.DAT");
        std::set<int> atoms;
        static const std::regex rec(R"(chemical\(a\((-?\d+),"..",o\("[^"]*",-?\d+,"[^"]*",(-?\d+)\)\)\))");
        std::vector<int> partners;
        for (const auto& l : kind_lines(saved, "chemical")) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(l, m, rec)) << l;
            atoms.insert(std::stoi(m[1]));
            partners.push_back(std::stoi(m[2]));
        }
        for (int p : partners) EXPECT_TRUE(p == 0 || atoms.count(p)) << "partner " << p << " names no atom";
        const int highest = atoms.empty() ? 0 : *atoms.rbegin();
        EXPECT_EQ(kind_lines(saved, "atom_count"),
                  std::vector<std::string>{"atom_count(" + std::to_string(highest + 1) + ")"});
    }
}

}  // namespace
}  // namespace orbi
