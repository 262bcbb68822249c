// Reading a file's atoms: the atomlocation pieces the viewer takes, the
// ones it passes over, and the zoom that changes the table itself.
#include "viewer/atom_table.h"

#include <gtest/gtest.h>

#include <string>

namespace orbi::viewer {
namespace {

// An atomlocation line: the atom number, then l(x, y, z, radius, three angles, colour word), then
// a pass mark.
constexpr const char* k_example = "atomlocation(3,l(1000,-500,0,0.772,6.2832,6.2832,6.2832,1290),1)";

TEST(AtomTable, ExampleLineGivesTheFiveNumbers) {
    // The radius is scaled by 1800 and truncated. The colour word is split so that its high byte 5
    // becomes c, and its low byte 10 is kept as the atom's sixth field.
    const auto atoms = atoms_of_text(std::string(k_example) + "\n");
    ASSERT_EQ(atoms.size(), 1u);
    EXPECT_EQ(atoms[0].x, 1000);
    EXPECT_EQ(atoms[0].y, -500);
    EXPECT_EQ(atoms[0].z, 0);
    EXPECT_EQ(atoms[0].r, 1389) << "0.772 x 1800 = 1389.6, truncated";
    EXPECT_EQ(atoms[0].c, 5) << "1290 = 0x050A";
    EXPECT_EQ(fill_colour(atoms[0]), 5);
}

// The text is read in pieces of 149 characters. Number fields may use exponents, the kind name may
// be in any case, and runs of separators are allowed. A field that is no number, a coordinate
// outside 16 bits or a missing colour drops the line.
TEST(AtomTable, OddLines) {
    // The piece of `line`, when taken: x, y, z, r, c and the fill colour.
    struct Case {
        std::string line;
        bool taken;
        // Compared field by field: x, y, z, r, c and the colour word's low byte, in that order.
        ViewerAtom want;
        int fill;
        const char* what;
    };
    const std::string tail = ",6.2832,6.2832,6.2832,1290),1)";
    // "atomlocation(3,l(" takes 17 characters, the pad 91, and the coordinates, radius and angles
    // 39 more, so 147 come before the colour. "12" then fills characters 148 and 149, and "90"
    // opens the next piece.
    const std::string pad_cut(91, ' ');    // puts "12|90" across the cut at 149
    const std::string pad_whole(88, ' ');  // "1290" ends at 148, ")" at 149
    // Traced: colour -4096 gives c = -16 with low byte 0. Colour 9 gives c = 0 with low byte 9,
    // and that atom fills with 9; in the other cases the fill is c.
    const Case cases[] = {
        {"atomlocation(1,l(1,2,3,7.72E-01" + tail, true, {1, 2, 3, 1389, 5, 10}, 5, "exponent notation"},
        {"atomlocation(1,l(1,2,3,1.E+00" + tail, true, {1, 2, 3, 1800, 5, 10}, 5, "exponent without digits"},
        {"atomlocation(1,l(1,2,3,2" + tail, true, {1, 2, 3, 3600, 5, 10}, 5, "an integer text as real"},
        {"ATOMLOCATION(1,l(1,2,3,0.5" + tail, true, {1, 2, 3, 900, 5, 10}, 5, "capital kind name"},
        {"AtomLocation(1,l(1,2,3,0.5" + tail, true, {1, 2, 3, 900, 5, 10}, 5, "mixed-case kind name"},
        {"atomlocation(1,l(1,2,3,-0.5" + tail, true, {1, 2, 3, -900, 5, 10}, 5, "negative radius truncates"},
        {"atomlocation((1,,l((1,2,3,0.5" + tail, true, {1, 2, 3, 900, 5, 10}, 5, "runs of separators"},
        {"atomlocation(1,l(-32768,32767,0,0.5,0,0,0,-4096),1)",
         true,
         {-32768, 32767, 0, 900, -16, 0},
         -16,
         "the colour word shifts arithmetically"},
        {"atomlocation(1,l(1,2,3,0.5,0,0,0,9),1)",
         true,
         {1, 2, 3, 900, 0, 9},
         9,
         "a recoloured atom is filled in its low byte"},
        {"atomlocation(1,l(1,2,3,0.5,0,0,0,1290))", true, {1, 2, 3, 900, 5, 10}, 5, "no pass mark"},
        {"atomlocation(1,l(1,2,3,0.5,0,0,0))", false, {}, 0, "ten fields"},
        {"atomlocation(3,l(1000,-500,0,0.772),1)", false, {}, 0, "missing angles and colour"},
        {"atomlocation", false, {}, 0, "the kind name alone"},
        {"atomlocatio(1,l(1,2,3,0.5" + tail, false, {}, 0, "another kind"},
        {"chemical(1,l(1,2,3,0.5" + tail, false, {}, 0, "not an atomlocation line"},
        {"atomlocation(1,l(x,2,3,0.5" + tail, false, {}, 0, "a coordinate that is no number"},
        {"atomlocation(1,l(40000,2,3,0.5" + tail, false, {}, 0, "a coordinate beyond 16 bits"},
        {"atomlocation(1,l(1,2,3,big" + tail, false, {}, 0, "a radius that is no real"},
        {"atomlocation(1,l(1,2,3,0.5,0,0,0,red),1)", false, {}, 0, "a colour that is no number"},
        {"atomlocation(3,l(" + pad_cut + "1000,-500,0,0.772" + tail,
         false,
         {},
         0,
         "colour cut at the 149th character"},
        {"atomlocation(3,l(" + pad_whole + "1000,-500,0,0.772" + tail,
         true,
         {1000, -500, 0, 1389, 5, 10},
         5,
         "colour complete within the first 149 characters"},
        {std::string(149, 'x') + k_example,
         true,
         {1000, -500, 0, 1389, 5, 10},
         5,
         "the second piece of a long line is a line of its own"},
    };
    // Each case is a one-line text, so at most one atom may come back.
    for (const Case& c : cases) {
        const auto atoms = atoms_of_text(c.line + "\n");
        ASSERT_EQ(atoms.size(), c.taken ? 1u : 0u) << c.what;
        if (!c.taken) continue;
        EXPECT_EQ(atoms[0], c.want) << c.what;
        EXPECT_EQ(fill_colour(atoms[0]), c.fill) << c.what;
    }
}

// 250 atoms with CR LF line ends among lines of other kinds, the last line without an end; every
// atomlocation line is kept, in file order.
TEST(AtomTable, AtomsKeepFileOrderAndGrowPastAHundred) {
    std::string text = "chemical_name(\"x\")\r\n";
    for (int i = 0; i < 250; ++i)
        text += "atomlocation(" + std::to_string(i) + ",l(" + std::to_string(i) + ",0,0,1,0,0,0,256),1)\r\n";
    text += "atom_count(251)";
    const auto atoms = atoms_of_text(text);
    ASSERT_EQ(atoms.size(), 250u) << "CR LF line ends, no fixed table";
    for (int i = 0; i < 250; ++i) EXPECT_EQ(atoms[static_cast<std::size_t>(i)].x, i) << "atom " << i;
}

// zoom_in adds a quarter and zoom_out takes away a fifth from each of x, y, z and r, dividing with
// truncation towards zero and keeping 16 bits; c and the low byte are untouched. For example,
// -1001 / 4 is -250, giving -1251, and 30000 + 7500 = 37500 wraps to 37500 - 65536 = -28036.
TEST(AtomTable, ZoomChangesTheTable) {
    struct Case {
        int16_t before;
        char key;
        int16_t after;
        const char* what;
    };
    const Case cases[] = {
        {1000, '+', 1250, "a quarter more"}, {-1001, '+', -1251, "negative, truncated towards zero"},
        {3, '+', 3, "3 / 4 is 0"},           {30000, '+', -28036, "37500 wraps to 16 bits"},
        {1000, '-', 800, "a fifth less"},    {-1004, '-', -804, "negative, truncated towards zero"},
        {4, '-', 4, "4 / 5 is 0"},
    };
    for (const Case& c : cases) {
        std::vector<ViewerAtom> atoms{{c.before, c.before, c.before, c.before, 7, 1}};
        if (c.key == '+')
            zoom_in(atoms);
        else
            zoom_out(atoms);
        EXPECT_EQ(atoms[0], (ViewerAtom{c.after, c.after, c.after, c.after, 7, 1})) << c.what;
    }
    std::vector<ViewerAtom> atoms{{4, 9, -4, 1389, 5, 10}};
    zoom_out(atoms);
    zoom_in(atoms);
    EXPECT_EQ(atoms[0], (ViewerAtom{5, 10, -5, 1390, 5, 10}))
        << "out then in does not give the numbers back: 4 -> 4 -> 5, 9 -> 8 -> 10, 1389 -> 1112 -> 1390";
}

}  // namespace
}  // namespace orbi::viewer
