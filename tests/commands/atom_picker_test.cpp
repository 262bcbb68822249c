// The periodic-table picker and the 3-D cursor.
#include "commands/atom_picker.h"

#include <gtest/gtest.h>

#include "commands/cursor.h"
#include "support/harness.h"

namespace orbi {
namespace {

using testing::Harness;

// Runs the Atom command body until the script ends it.
void run_picker(Harness& h) {
    // The scripted key reader throws ProgramEnd once its keys run out. Catching it leaves the
    // screen as the picker drew it, for inspection.
    try {
        pick_elements(h.s);
    } catch (const ProgramEnd&) {
    }
}

// Every lobe fact stored for one atom number, in list order; each added atom is expected to have
// nine.
std::vector<Chemical> lobes(Harness& h, int16_t atom) {
    return h.store.chemical.all_of_atom(atom);
}

TEST(Picker, EnterAtOnceAddsHydrogen) {
    // The cursor starts on H, so Enter alone adds hydrogen as atom 1 and Esc leaves the picker.
    Harness h("<cr><esc>");
    h.started();
    pick_elements(h.s);
    auto h1 = lobes(h, 1);
    ASSERT_EQ(h1.size(), 9u);
    // The nine lobe names are the same for every element; only the electron counts differ, here
    // hydrogen's single electron in 1s.
    const char* names[] = {"1s", "2p(x)", "2p(y)", "2p(z)", "3d(a)", "3d(b)", "3d(c)", "3d(d)", "3d(e)"};
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(h1[i].a.element, "H ");
        EXPECT_EQ(h1[i].a.lobe.lobe, names[i]) << i;
        EXPECT_EQ(h1[i].a.lobe.electrons, i == 0 ? 1 : 0) << i;
        EXPECT_EQ(h1[i].a.lobe.bond_state, "no");
        EXPECT_EQ(h1[i].a.lobe.partner, 0);
    }
    // The count holds the next number to give: 1 with no atoms, as the empty-cell cases show, and
    // 2 after one.
    EXPECT_EQ(h.store.current_atom_count(), 2);
    // Symbol column: window 4 starts at screen row 2, column 0.
    EXPECT_EQ(h.pc.screen.row_text(2).substr(0, 2), "H ");
    EXPECT_EQ(h.pc.screen.row_text(3).substr(0, 2), "  ");
    // Esc leaves the work window cleared.
    EXPECT_EQ(h.pc.windows.current(), win::work);
    for (int r = 0; r < h.pc.windows.inner_height(); ++r)
        EXPECT_EQ(h.pc.windows.read_chars_at(r, 0, 73), std::string(73, ' ')) << "row " << r;
}

TEST(Picker, CarbonsOrbitalsAndNumbering) {
    // H, then C (row 3, column 54), then C again: atoms 1, 2, 3.
    Harness h("<cr><down><right*13><cr><cr><esc>");
    h.started();
    pick_elements(h.s);
    EXPECT_EQ(h.store.current_atom_count(), 4);
    auto c = lobes(h, 2);
    ASSERT_EQ(c.size(), 9u);
    // Carbon puts two electrons in 2s and one each in 2p(x) and 2p(y), with 2p(z) and the five 3d
    // lobes empty.
    const std::pair<const char*, int> want[] = {{"2s", 2},    {"2p(x)", 1}, {"2p(y)", 1},
                                                {"2p(z)", 0}, {"3d(a)", 0}, {"3d(b)", 0},
                                                {"3d(c)", 0}, {"3d(d)", 0}, {"3d(e)", 0}};
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(c[i].a.element, "C ");
        EXPECT_EQ(c[i].a.lobe.lobe, want[i].first) << i;
        EXPECT_EQ(c[i].a.lobe.electrons, want[i].second) << i;
    }
    EXPECT_EQ(lobes(h, 3).size(), 9u);
    // Appended: list order is atom 1's nine, then 2's, then 3's.
    auto all = h.store.chemical.all();
    ASSERT_EQ(all.size(), 27u);
    EXPECT_EQ(all[0].a.atom, 1);
    EXPECT_EQ(all[9].a.atom, 2);
    EXPECT_EQ(all[26].a.atom, 3);
    EXPECT_EQ(h.pc.screen.row_text(3).substr(0, 2), "C ");
    EXPECT_EQ(h.pc.screen.row_text(4).substr(0, 2), "C ");
}

// Enter on a cell without element data must store no fact and leave the atom count at 1.
TEST(Picker, CellsWithoutElementDataAddNothing) {
    struct Case {
        const char* what;
        const char* keys;
    };
    const Case cases[] = {
        {"blank cell next to H", "<right><cr>"},
        {"gap on row 13", "<down*6><right*5><cr>"},
        {"row 19 below Th", "<down*9><right*4><down><cr>"},
        {"Cm", "<down*8><right*10><cr>"},
        {"Lw", "<down*8><right*17><cr>"},
        {"Bk to No", "<down*8><right*11><cr><right><cr><right><cr><right><cr><right><cr><right><cr>"},
    };
    for (const auto& c : cases) {
        Harness h(std::string(c.keys) + "<esc>");
        h.started();
        pick_elements(h.s);
        EXPECT_TRUE(h.store.chemical.empty()) << c.what;
        EXPECT_EQ(h.store.current_atom_count(), 1) << c.what;
    }
    // Am is the last element with data.
    Harness am("<down*8><right*9><cr><esc>");
    am.started();
    pick_elements(am.s);
    ASSERT_EQ(lobes(am, 1).size(), 9u);
    EXPECT_EQ(lobes(am, 1)[0].a.element, "Am");
}

TEST(Picker, MoveRules) {
    struct Case {
        KeyValue key;
        int row, col;
        int want_row, want_col;
    };
    const KeyValue R = KeyValue::of(KeyTag::right), L = KeyValue::of(KeyTag::left),
                   U = KeyValue::of(KeyTag::up), D = KeyValue::of(KeyTag::down);
    // Cells are two rows and four columns apart, bounded by rows 1 to 19 and columns 2 to 70.
    // Right from (1,2) reaches (1,6), and up from row 3 reaches row 1. A move past an edge, or any
    // key that is not an arrow, leaves the position unchanged.
    const Case cases[] = {{R, 1, 2, 1, 6},     {R, 1, 70, 1, 70},   {L, 1, 2, 1, 2},
                          {L, 1, 6, 1, 2},     {U, 1, 2, 1, 2},     {U, 3, 2, 1, 2},
                          {D, 17, 18, 19, 18}, {D, 19, 18, 19, 18}, {KeyValue::character('X'), 5, 10, 5, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(picker_move(c.key, c.row, c.col), std::make_pair(c.want_row, c.want_col))
            << to_string(c.key) << " at " << c.row << "," << c.col;
}

TEST(Picker, HighlightFollowsTheCursor) {
    // Seventeen steps of four columns from column 2 land exactly on column 70, the right edge.
    Harness h("<right*17>");
    h.started();
    run_picker(h);
    // He at row 1, column 70 of the work window = screen row 3, column 73.
    EXPECT_EQ(h.pc.windows.cursor(), std::make_pair(1, 70));
    // The highlight covers three screen columns, 72 to 74, around the cursor's cell at column 73.
    for (int c = 72; c <= 74; ++c) EXPECT_EQ(h.pc.screen.get(3, c).attr, 0x5F) << c;
    EXPECT_EQ(h.pc.screen.get(3, 4).attr, 15) << "H no longer highlighted";
}

TEST(Cursor, EnterAfterTheFirstKey) {
    struct Case {
        const char* what;
        const char* face;
        int16_t grid;
        Point3 start;
        Point3 want;
    };
    // One step is 200 on grid 8 and 400 once bit 4 is set, so X goes from 100 to 300, or to 500.
    const Case cases[] = {
        {"front", "Fnt", 8, {100, 200, 300}, {300, 200, 300}},
        {"expand view doubles the step", "Fnt", 8 | 4, {100, 200, 300}, {500, 200, 300}},
        {"top: screen right is X", "Top", 8, {100, 200, 300}, {300, 200, 300}},
        {"right face: screen right is -Z", "Rht", 8, {100, 200, 300}, {100, 200, 100}},
    };
    for (const auto& c : cases) {
        // The right arrow is passed in directly as the first key, so only Enter is read from the
        // script; one step is taken before it.
        Harness h("<cr>");
        h.started();
        h.store.set_face(Symbol(c.face));
        h.store.set_grid(c.grid);
        h.pc.graphics.set_graph_mode(2);
        auto got = move_cursor(h.s, KeyValue::of(KeyTag::right), c.start, 900);
        ASSERT_TRUE(got) << c.what;
        EXPECT_EQ(*got, c.want) << c.what;
    }
}

TEST(Cursor, StepsDrawCrossesAndOtherKeysFail) {
    Harness h("<up><left><esc>");
    h.started();
    h.pc.graphics.set_graph_mode(2);
    // Esc after down, up and left ends the move without a point, so the call returns no value.
    EXPECT_FALSE(move_cursor(h.s, KeyValue::of(KeyTag::down), Point3{0, 0, 0}, 900));
    // Three crosses in colour 3, the last at the start point (down, up, left
    // ends at U - 200): its centre pixel is lit.
    Pixel centre = screen_point(639, 479, 14600 - 200, 13440);
    EXPECT_EQ(h.pc.graphics.get_pixel(centre.x, centre.y), 3);
    EXPECT_EQ(h.pc.graphics.colour(), 1) << "colour 1 after a cross";

    Harness first("");
    first.started();
    // The script is empty, so reading any key would end the program; a quiet false shows that no
    // key was read.
    EXPECT_FALSE(move_cursor(first.s, KeyValue::character('A'), Point3{}, 900))
        << "a first key that is no arrow fails at once";
}

}  // namespace
}  // namespace orbi
