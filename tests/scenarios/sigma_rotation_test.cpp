// Sigma Bond Rotation through its keys on models written for the purpose:
// a long chain turns its whole side and keeps every bond, and a bond in a
// ring, or two atoms joined through others, is refused on screen with
// nothing changed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "scenario.h"

namespace orbi {
namespace {

namespace fs = std::filesystem;
using scenario::distance;
using scenario::kind_lines;
using scenario::lines_of;
using scenario::positions;
using testing::CliRun;

struct Atom {
    int x, y, z;
};

// A carbon model as a chemical file: every atom's position and one sigma
// lobe on each end of every bond.
std::string carbon_file(const std::vector<Atom>& atoms, const std::vector<std::pair<int, int>>& bonds) {
    std::string text;
    int lobe = 0;
    auto lobe_line = [&](int atom, int partner) {
        text += "chemical(a(" + std::to_string(atom) + ",\"C \",o(\"sp3(" + std::to_string(++lobe) +
                ")\",1,\"\xE5\"," + std::to_string(partner) + ")))\n";
    };
    for (const auto& [a, b] : bonds) {
        lobe_line(a, b);
        lobe_line(b, a);
    }
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        text += "atomlocation(" + std::to_string(i + 1) + ",l(" + std::to_string(atoms[i].x) + "," +
                std::to_string(atoms[i].y) + "," + std::to_string(atoms[i].z) + ",0.77,0,0,0,1290),1)\n";
    }
    text += "atom_count(" + std::to_string(atoms.size() + 1) + ")\n";
    return text;
}

// Reads `file` as TEMP.DAT with R, then runs `keys`, with the store
// checked after every command and the last screen in screen.txt.
CliRun on_file(const std::string& name, const std::string& file, const std::string& keys) {
    auto dir = testing::fresh_dir("sigma-" + name);
    std::ofstream(dir / "TEMP.DAT", std::ios::binary) << file;
    return testing::run_cli(scenario::k_orbilane,
                            {"--check-store", "--keys-text", "<cr>R" + keys, "--text-dump", "screen.txt"},
                            dir);
}

// Ten carbons in a zigzag, C-C about 1400 units.
const std::vector<Atom> k_chain = {{-5625, -314, 0}, {-4375, 314, 0}, {-3125, -314, 0}, {-1875, 314, 0},
                                   {-625, -314, 0},  {625, 314, 0},   {1875, -314, 0},  {3125, 314, 0},
                                   {4375, -314, 0},  {5625, 314, 0}};
const std::vector<std::pair<int, int>> k_chain_bonds = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6},
                                                        {6, 7}, {7, 8}, {8, 9}, {9, 10}};

TEST(SigmaRotation, AChainOfTenTurnsItsWholeSideAndKeepsItsBonds) {
    // Pivot C5, fixed C4, 90 degrees; W saves the result.
    const std::string file = carbon_file(k_chain, k_chain_bonds);
    auto r = on_file("chain", file, "MS<space*4><cr><space*3><cr>90<cr>W");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto before = positions(file), after = positions(r.file("TEMP.DAT"));
    ASSERT_EQ(after.size(), 10u);
    for (const auto& [a, b] : k_chain_bonds) {
        EXPECT_NEAR(distance(after.at(a), after.at(b)), distance(before.at(a), before.at(b)), 3)
            << "bond C" << a << "-C" << b;
    }
    for (int a = 1; a <= 5; ++a) EXPECT_LE(distance(after.at(a), before.at(a)), 3) << "C" << a << " stays";
    for (int a = 6; a <= 10; ++a) EXPECT_GT(distance(after.at(a), before.at(a)), 400) << "C" << a << " turns";
}

TEST(SigmaRotation, RefusesOnScreenAndChangesNothing) {
    // A three-ring 1-2-3 with atom 4 on atom 3.
    const std::string ring = carbon_file({{0, 0, 0}, {1540, 0, 0}, {770, 1334, 0}, {770, 2874, 0}},
                                         {{1, 2}, {2, 3}, {3, 1}, {3, 4}});
    const std::string chain = carbon_file(k_chain, k_chain_bonds);
    struct Case {
        const char* what;
        std::string file;
        const char* atoms;  // picking the pivot, then the fixed atom
        const char* message;
    };
    const Case cases[] = {
        {"pivot 2, fixed 1, in the ring", ring, "<space><cr><cr>", "Bond is in a ring - it cannot turn"},
        {"pivot 1, fixed 3 of the chain", chain, "<cr><space*2><cr>",
         "Atoms are joined by other bonds - they cannot turn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The angle is asked as for any turn; the refusal stands under it
        // while the command loop waits for the next command.
        auto r = on_file("refused", c.file, std::string("MS") + c.atoms + "45<cr><dump:why>W");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> why = lines_of(r.file("why.txt"));
        ASSERT_EQ(why.size(), 25u);
        EXPECT_EQ(scenario::cells(why[17], 18, 60).rfind("Enter Angle to rotate : 45", 0), 0u)
            << r.file("why.txt");
        EXPECT_EQ(scenario::cells(why[18], 18, 60).rfind(c.message, 0), 0u)
            << "the message under the angle question:\n"
            << r.file("why.txt");
        EXPECT_EQ(r.file("why.txt").find("Rotating Atoms"), std::string::npos);
        EXPECT_EQ(why[24].rfind("  Select Command  (FH for Help)", 0), 0u) << "back to the loop, no key eaten";

        const std::string saved = r.file("TEMP.DAT");
        EXPECT_EQ(positions(saved), positions(c.file)) << "no atom moved";
        EXPECT_EQ(kind_lines(saved, "chemical").size(), kind_lines(c.file, "chemical").size());
    }
}

}  // namespace
}  // namespace orbi
