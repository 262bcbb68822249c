// The Setup menu's option switches and the colour menu.
#include "commands/setup.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "ui/colour_menu.h"

namespace orbi {
namespace {

using testing::Harness;

constexpr int k_inner_width = 73;  // the work window's interior

std::string work_row(Harness& h, int row) {
    return h.pc.windows.read_chars_at(row, 0, k_inner_width);
}

std::string padded(const std::string& text, int width = k_inner_width) {
    return text + std::string(static_cast<size_t>(width) - text.size(), ' ');
}

// Runs the Setup menu until the key script runs out inside it.
void setup_until_script_ends(Harness& h) {
    EXPECT_THROW(setup_menu(h.s), ProgramEnd);
}

void expect_work_window_cleared(Harness& h, const char* what) {
    EXPECT_EQ(h.pc.windows.current(), win::work) << what;
    for (int r = 0; r < h.pc.windows.inner_height(); ++r)
        EXPECT_EQ(work_row(h, r), padded("")) << what << ": row " << r;
}

TEST(SetupMenu, ListsTheOptionsWithTheirStates) {
    Harness h("");
    h.started();
    setup_until_script_ends(h);
    const char* want[] = {">Bond Lines(on)  ", " Color Scale(off) ",  " Expand View(off) ",
                          " Grid(off) ",       " Number atoms(off) ", ""};
    for (int r = 0; r < 6; ++r) EXPECT_EQ(work_row(h, r), padded(want[r])) << "row " << r;
    EXPECT_EQ(h.pc.screen.row_text(24), padded("Select item to change, escape for main menu", 80));
    // The work window's interior starts at screen row 2, column 3.
    EXPECT_EQ(h.pc.screen.get(2, 3).attr, 4) << "first line highlighted";
    EXPECT_EQ(h.pc.screen.get(3, 3).attr, 15) << "second line not highlighted";
}

TEST(SetupMenu, GridOnThenOffAgain) {
    {
        Harness h("G<esc>");
        h.started();
        setup_menu(h.s);
        EXPECT_EQ(h.store.current_option_bits(), 9) << "Grid switched on at start-up";
        EXPECT_EQ(h.store.grid.size(), 1u) << "the old grid fact replaced";
    }
    {
        Harness h("GG<esc>");
        h.started();
        setup_menu(h.s);
        EXPECT_EQ(h.store.current_option_bits(), 8) << "Grid switched off again";
        EXPECT_EQ(h.store.grid.size(), 1u);
    }
}

TEST(SetupMenu, EachKeySwitchesItsBitAndTwiceRestoresIt) {
    struct Case {
        const char* keys;
        int16_t once;  // the bits after one switch, from the start value 8
    };
    // Typed letters, lower case, and Enter on a highlighted line all switch.
    const Case cases[] = {{"B", 0},    {"C", 24},          {"E", 12},           {"G", 9}, {"N", 10}, {"g", 9},
                          {"<cr>", 0}, {"<down><cr>", 24}, {"<down*4><cr>", 10}};
    for (const auto& c : cases) {
        const std::string key = c.keys;
        {
            Harness h(key + "<esc>");
            h.started();
            setup_menu(h.s);
            EXPECT_EQ(h.store.current_option_bits(), c.once) << c.keys << " once";
        }
        {
            // The list is shown again with the cursor on the first line, so
            // the same keys reach the same option a second time.
            Harness h(key + key + "<esc>");
            h.started();
            setup_menu(h.s);
            EXPECT_EQ(h.store.current_option_bits(), 8) << c.keys << " twice";
        }
    }
}

TEST(SetupMenu, ShowsTheNewStateWithTheCursorOnTheFirstLine) {
    Harness h("<down*3>G");
    h.started();
    setup_until_script_ends(h);
    EXPECT_EQ(work_row(h, 0), padded(">Bond Lines(on)  "));
    EXPECT_EQ(work_row(h, 3), padded(" Grid(on)  ")) << "no marker left on the switched line";
    EXPECT_EQ(work_row(h, 5), padded("")) << "the list written once only";
}

TEST(SetupMenu, OtherKeysClearTheWindowAndChangeNothing) {
    const char* keys[] = {"<esc>", "<space>", "X", "7", "<down*5><cr>"};
    for (const char* k : keys) {
        Harness h(k);
        h.started();
        FactStore before = h.store;
        setup_menu(h.s);
        EXPECT_EQ(h.store, before) << k;
        expect_work_window_cleared(h, k);
    }
    // A switch made before leaving stays; the window is cleared all the same.
    Harness h("N<esc>");
    h.started();
    setup_menu(h.s);
    EXPECT_EQ(h.store.current_option_bits(), 10);
    expect_work_window_cleared(h, "after a switch");
}

TEST(SetupMenu, KeepsTheHighOptionBits) {
    // Bits the menu does not list come back unchanged from a file's grid fact.
    Harness h("C<esc>");
    h.started();
    h.store.set_grid(static_cast<int16_t>(0x4000 | 31));
    setup_menu(h.s);
    EXPECT_EQ(h.store.current_option_bits(), 0x4000 | 15);
}

TEST(SetupMenu, WithoutAGridFactShowsNothing) {
    Harness h("");
    h.started();
    h.store.grid.remove_all();
    setup_menu(h.s);  // reads no key: the empty script would end the program
    expect_work_window_cleared(h, "no grid fact");
}

const WindowParams k_colour_window{win::popup, 15, 12, "Color Menu", 2, 20, 18, 22};

TEST(ColourMenu, FifteenColoursStartingOnPink) {
    Harness h("");
    h.started();
    EXPECT_THROW(colour_menu(h.s), ProgramEnd);
    TextWindows& w = h.pc.windows;
    ASSERT_EQ(w.current(), win::popup);
    EXPECT_EQ(w.params(), k_colour_window);
    const char* want[] = {"   1 Red",         "   2 Pink",        "   3 Light Pink", "   4 Orange",
                          "   5 Gold",        "   6 Yellow",      "   7 Mint Green", "   8 Forrest Green",
                          "   9 Green",       "  10 Light Green", "  11 Light Blue", "  12 Violet Blue",
                          "  13 Blue Violet", "  14 Blue",        "  15 White",      ""};
    for (int r = 0; r < 16; ++r) {
        std::string text = want[r];
        if (r == 1) text[0] = '>';
        EXPECT_EQ(w.read_chars_at(r, 0, 20), padded(text, 20)) << "row " << r;
    }
}

TEST(ColourMenu, ReturnsTheChosenNumberOrZero) {
    struct Case {
        const char* keys;
        int16_t want;
    };
    const Case cases[] = {{"<cr>", 2},
                          {"<up><cr>", 1},
                          {"<up*3><cr>", 1},
                          {"<down*13><cr>", 15},
                          {"<down*20><cr>", 15},
                          {"<down*4><cr>", 6},
                          {"<esc>", 0},
                          {"<space>", 0},
                          {"r", 0},
                          {"5", 0}};
    for (const auto& c : cases) {
        Harness h(c.keys);
        h.started();
        h.pc.windows.set_cursor(2, 0);
        h.pc.windows.write(std::string(60, 'x'));  // runs under the pop-up
        std::string before = h.pc.screen.row_text(4);
        EXPECT_EQ(colour_menu(h.s), c.want) << c.keys;
        EXPECT_FALSE(h.pc.windows.exists(win::popup)) << c.keys;
        EXPECT_EQ(h.pc.windows.current(), win::work) << c.keys;
        EXPECT_EQ(h.pc.screen.row_text(4), before) << c.keys << ": screen beneath restored";
    }
}

}  // namespace
}  // namespace orbi
