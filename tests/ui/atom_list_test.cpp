// The atom list written in the work window and the lines it returns.
#include "ui/atom_list.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace orbi {
namespace {

using testing::Harness;

// padded fills a row out to these 73 columns. That is the width of each row list_atoms returns and
// of each row read back from the window, so the expected text must be no longer than 73
// characters.
constexpr int k_inner_width = 73;  // the work window's interior

std::string padded(const std::string& text) {
    return text + std::string(static_cast<size_t>(k_inner_width) - text.size(), ' ');
}

// The defaults, state "no" and partner 0, make an unbonded lobe; a bond symbol as the state with a
// partner number makes a bonded one.
struct Lobe {
    const char* name;
    int16_t electrons;
    const char* state = "no";
    int16_t partner = 0;
};

// Appends one chemical fact per lobe, all under the same atom number and element, in the order
// given.
void add_atom(FactStore& store, int16_t atom, const char* element, const std::vector<Lobe>& lobes) {
    for (const auto& l : lobes)
        store.chemical.append(
            Chemical{A{atom, Symbol(element), O{Symbol(l.name), l.electrons, Symbol(l.state), l.partner}}});
}

// Bond kinds used as a lobe's state; a bonded lobe lists as this byte followed by the partner
// number and a comma.
const char* const k_sigma = "\xE5";
const char* const k_pi = "\xE3";

// Each case lists only atom 1: a four-column right-aligned number, the two-character element, a
// bracketed charge or five blanks, then each shown lobe as name, electrons and a comma. For
// example, charge -1 shows as "[ -1]" and charge 2 as "[+2]".
TEST(AtomList, OneLinePerAtomTable) {
    struct Case {
        const char* what;
        const char* element;
        std::vector<Lobe> lobes;
        std::string line;
    };
    const Case cases[] = {
        {"negative ion and a half-filled hybrid", "C ", {{"ion", -1}, {"sp3'", 1}}, "   1 C [ -1] sp3'1,"},
        {"positive ion", "Fe", {{"ion", 2}, {"4s", 0}, {"3d(a)", 2}}, "   1 Fe[+2] 3d(a)2,"},
        {"ion lobe with no charge", "N ", {{"ion", 0}, {"2s", 2}}, "   1 N      2s2,"},
        {"no ion lobe", "H ", {{"1s", 1}, {"2p(x)", 0}}, "   1 H      1s1,"},
        {"only the first free ion lobe counts", "O ", {{"ion", 0}, {"ion", -2}}, "   1 O      "},
        {"a bonded ion lobe is no charge but a bond",
         "Na",
         {{"ion", 1, k_sigma, 2}, {"ion", -1}},
         std::string("   1 Na[ -1] ") + k_sigma + "2,"},
        {"bonded lobes show kind and partner",
         "C ",
         {{"sp2", 1, k_sigma, 12}, {"2p(z)", 1, k_pi, 3}, {"sp2'", 0, k_sigma, 7}},
         std::string("   1 C      ") + k_sigma + "12," + k_pi + "3," + k_sigma + "7,"},
        {"empty free lobes show only for names from b to y",
         "C ",
         {{"sp3'", 0}, {"2s", 0}, {"ax", 0}, {"bx", 0}, {"yx", 0}, {"zx", 0}, {"Sp", 0}},
         "   1 C      sp3'0,bx0,yx0,"},
        {"negative electrons on a free lobe show nothing",
         "Cl",
         {{"sp3", -1}, {"3p(x)", 2}},
         "   1 Cl     3p(x)2,"},
    };
    for (const auto& c : cases) {
        Harness h("");
        h.started();
        add_atom(h.store, 1, c.element, c.lobes);
        // The count is one past the highest atom number, so 2 covers atom 1 alone.
        h.store.set_atom_count(2);
        // Starting from 0, atom 1 is written on row 1 and row 0 is left blank, as the checks below
        // show.
        auto rows = list_atoms(h.s, 0);
        ASSERT_TRUE(rows) << c.what;
        ASSERT_EQ(rows->size(), 1u) << c.what;
        EXPECT_EQ((*rows)[0], padded(c.line)) << c.what;
        EXPECT_EQ(h.pc.windows.read_chars_at(1, 0, k_inner_width), padded(c.line)) << c.what << ": on row 1";
        EXPECT_EQ(h.pc.windows.read_chars_at(0, 0, k_inner_width), padded("")) << c.what << ": row 0 empty";
    }
}

TEST(AtomList, AtomsInNumberOrderOnTheirRows) {
    Harness h("");
    h.started();
    // Text left in the window shows that the listing clears it before writing.
    h.pc.windows.write("left over from before");
    // Facts of later atoms first in the list: the order is by number.
    add_atom(h.store, 3, "O ", {{"2p(x)", 2}});
    add_atom(h.store, 1, "H ", {{"1s", 1, k_sigma, 3}});
    add_atom(h.store, 2, "Cl", {{"ion", -1}});
    h.store.set_atom_count(4);
    auto rows = list_atoms(h.s, 0);
    ASSERT_TRUE(rows);
    const std::vector<std::string> want{padded(std::string("   1 H      ") + k_sigma + "3,"),
                                        padded("   2 Cl[ -1] "), padded("   3 O      2p(x)2,")};
    EXPECT_EQ(*rows, want);
    EXPECT_EQ(h.pc.windows.read_chars_at(0, 0, k_inner_width), padded("")) << "window cleared first";
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(h.pc.windows.read_chars_at(n, 0, k_inner_width), want[static_cast<size_t>(n - 1)]) << n;
}

TEST(AtomList, EmptyModelClearsTheWindowAndListsNothing) {
    Harness h("");
    h.started();
    h.pc.windows.write("left over from before");
    // A popup made after start-up; the listing must still end in the work window and clear it,
    // even with no atoms to list.
    h.pc.windows.make({win::popup, 15, 12, "Other", 2, 20, 5, 22});
    auto rows = list_atoms(h.s, 0);
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty());
    EXPECT_EQ(h.pc.windows.current(), win::work) << "output goes to the work window";
    EXPECT_EQ(h.pc.windows.read_chars_at(0, 0, k_inner_width), padded(""));
}

TEST(AtomList, GapFailsTheListing) {
    Harness h("");
    h.started();
    add_atom(h.store, 1, "H ", {{"1s", 1}});
    add_atom(h.store, 3, "H ", {{"1s", 1}});
    h.store.set_atom_count(4);
    // The listing stops at the first atom number with no chemical fact and reports failure, but
    // rows already written stay on screen.
    EXPECT_FALSE(list_atoms(h.s, 0)) << "atom 2 has no chemical fact";
    EXPECT_EQ(h.pc.windows.read_chars_at(1, 0, 10), "   1 H    ") << "atom 1 written before the gap";
    EXPECT_EQ(h.pc.windows.read_chars_at(2, 0, 10), std::string(10, ' ')) << "nothing after the gap";
}

TEST(AtomList, StartAtTheCountListsNothingAndLeavesTheWindow) {
    Harness h("");
    h.started();
    h.pc.windows.write("kept");
    add_atom(h.store, 1, "H ", {{"1s", 1}});
    h.store.set_atom_count(2);
    // Starting at the atom count leaves no atom in range, and the window is not even cleared, so
    // "kept" survives.
    auto rows = list_atoms(h.s, 2);
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty());
    EXPECT_EQ(h.pc.windows.read_chars_at(0, 0, 4), "kept");
}

TEST(AtomList, RowsReadBackWhileTheWindowScrolls) {
    // 10,000 atoms: far more than the window's 21 rows, and deep enough that
    // listing atom by atom on the stack would fail.
    constexpr int16_t k_atoms = 10000;
    Harness h("");
    h.started();
    // Each atom gets a full 2s lobe and one sigma bond naming its own number, so every row differs
    // and can be checked by number.
    for (int16_t n = 1; n <= k_atoms; ++n) add_atom(h.store, n, "C ", {{"2s", 2}, {"sp3'", 1, k_sigma, n}});
    h.store.set_atom_count(k_atoms + 1);
    auto rows = list_atoms(h.s, 0);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), static_cast<size_t>(k_atoms));
    // Sampled around the 21-row window height and where the atom number grows a digit.
    for (int n : {1, 20, 21, 22, 999, 1000, 9999, 10000}) {
        std::string number = std::to_string(n);
        // The number is padded to at least three columns behind one leading blank; from four
        // digits on it simply widens the row. For example, atom 10000 gives " 10000 C      2s2,"
        // then the sigma byte and "10000,".
        if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
        std::string want = " " + number + " C      2s2," + k_sigma + std::to_string(n) + ",";
        EXPECT_EQ((*rows)[static_cast<size_t>(n - 1)], padded(want)) << "atom " << n;
    }
    // The last atom stands on the last row, the one before just above it.
    const int last = h.pc.windows.inner_height() - 1;
    EXPECT_EQ(h.pc.windows.read_chars_at(last, 0, k_inner_width), rows->back());
    EXPECT_EQ(h.pc.windows.read_chars_at(last - 1, 0, k_inner_width), (*rows)[k_atoms - 2]);
}

}  // namespace
}  // namespace orbi
