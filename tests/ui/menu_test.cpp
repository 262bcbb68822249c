// The menu engine and the key reader, driven by key scripts.
#include "ui/menu.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "ui/keys.h"

namespace orbi {
namespace {

using testing::Harness;

// A framed window (height 8 => rows 0..5 inside, highlight reaches row 4).
void make_menu_window(Harness& h, const std::string& lines, int height = 8) {
    // With this placement, inner row 0 sits at screen row 3 and inner column 0 at screen column
    // 11, which the attribute checks below read directly.
    h.pc.windows.make({6, 15, 12, "Menu", 2, 10, height, 30});
    h.pc.windows.write(lines);
}

// Scans every inner row for the '>' mark in column 0 and returns the last row holding it, or -1
// when none does.
int marked_row(Harness& h) {
    int found = -1;
    for (int r = 0; r < h.pc.windows.inner_height(); ++r)
        if (h.pc.windows.read_char_at(r, 0) == '>') found = r;
    return found;
}

// menu_select returns the key for the chosen row and the number read from its columns 1 to 3. "
// Yes" gives key 'Y' and number 0, and "  12 Blue" gives a blank key and 12. Enter on an empty row
// returns Enter itself, while Esc, space, a typed letter (upper-cased) or a digit end the menu at
// once.
TEST(MenuSelect, ChoicesByKeyTable) {
    struct Case {
        const char* what;
        const char* lines;
        int start;
        const char* keys;
        KeyValue key;
        int number;
    };
    const Case cases[] = {
        {"enter on a letter item", " No\n Yes", 0, "<down><cr>", KeyValue::character('Y'), 0},
        {"typed letter is upper-cased", " No\n Yes", 0, "y", KeyValue::character('Y'), 0},
        {"enter on a numbered item", "   1 Red\n   2 Pink\n  12 Blue", 1, "<down><cr>",
         KeyValue::character(' '), 12},
        {"enter on an empty row", " No\n Yes", 0, "<down*3><cr>", KeyValue::of(KeyTag::cr), 0},
        {"esc ends the menu", " No\n Yes", 1, "<esc>", KeyValue::of(KeyTag::esc), 0},
        {"space ends the menu", " No\n Yes", 1, "<space>", KeyValue::of(KeyTag::space), 0},
        {"left and right do nothing", " No\n Yes", 0, "<left><right><cr>", KeyValue::character('N'), 0},
        {"up on row 0 without scroll list", " No\n Yes", 0, "<up><cr>", KeyValue::character('N'), 0},
        {"a typed digit ends the menu", "   1 Red", 0, "5", KeyValue::character('5'), 0},
    };
    for (const auto& c : cases) {
        Harness h(c.keys);
        make_menu_window(h, c.lines);
        // An empty list means there is no scroll list, so moving past the shown rows cannot bring
        // new items in.
        MenuChoice got = menu_select(h.s, c.start, {});
        EXPECT_EQ(got.key, c.key) << c.what << ": got " << to_string(got.key);
        EXPECT_EQ(got.number, c.number) << c.what;
    }
}

TEST(MenuSelect, HighlightStopsAtBottomRowAndNeverReachesLastInnerRow) {
    // Height 8: inner rows 0..5, Bottom = 4; row 5 is never highlighted.
    Harness h("<down*9>");
    make_menu_window(h, " A\n B");
    // The script runs out while the menu still waits, so menu_select throws ProgramEnd and the
    // screen is checked as that moment left it.
    EXPECT_THROW(menu_select(h.s, 0, {}), ProgramEnd);
    EXPECT_EQ(marked_row(h), 4);
    // The marked row carries attribute 4 over the inner width, the others
    // their window's attribute.
    Cell marked = h.pc.screen.get(3 + 4, 11);
    EXPECT_EQ(marked.attr, 4);
    // An inner width of 30 - 2 = 28 cells covers screen columns 11 to 38, so 11 + 27 is the last
    // marked cell.
    EXPECT_EQ(h.pc.screen.get(3 + 4, 11 + 27).attr, 4) << "mark spans width - 2 cells";
    EXPECT_EQ(h.pc.screen.get(3 + 0, 11).attr, 15) << "row 0 unmarked again";
}

TEST(MenuSelect, ScrollsThroughTheScrollList) {
    // Six items in a window showing five inner rows: items 1..5 shown.
    std::vector<std::string> list;
    // Each item carries its number in columns 1 to 3, which is what menu_select reports; "   3
    // item" reads as 3.
    for (int i = 1; i <= 6; ++i) list.push_back("   " + std::to_string(i) + " item");
    // The first five items, one per inner row, with no newline after the last.
    auto shown = [&] {
        std::string s;
        for (int i = 0; i < 5; ++i) s += list[static_cast<size_t>(i)] + (i < 4 ? "\n" : "");
        return s;
    };
    {
        // Down to the bottom row (item 4 on row 3 = Bottom for height 7),
        // then once more scrolls item 5 in.
        Harness h("<down*3><down><cr>");
        h.pc.windows.make({6, 15, 12, "", 2, 10, 7, 30});
        h.pc.windows.write(shown());
        MenuChoice got = menu_select(h.s, 0, list);
        EXPECT_EQ(got.number, 5) << "down at Bottom brings the next entry in";
        // Row 0 now reads item 2, so the highlight on row 3 stands on item 5.
        EXPECT_EQ(h.pc.windows.read_chars_at(0, 1, 3), "  2") << "window scrolled up by one";
    }
    {
        // Scrolled to the end, a further down changes nothing.
        Harness h("<down*3><down*2><down><cr>");
        h.pc.windows.make({6, 15, 12, "", 2, 10, 7, 30});
        h.pc.windows.write(shown());
        // Three downs reach item 4 on row 3, the next two scroll items 5 and 6 onto that row, and
        // the sixth finds no further item, so Enter picks 6.
        EXPECT_EQ(menu_select(h.s, 0, list).number, 6);
    }
    {
        // Up on row 0 showing item 5 brings item 4 in and stays on row 0.
        Harness h("<up><cr>");
        h.pc.windows.make({6, 15, 12, "", 2, 10, 7, 30});
        // Only items 5 and 6 are shown, so row 0 holds item 5 and up must scroll the earlier item
        // 4 in from the list.
        h.pc.windows.write(list[4] + "\n" + list[5]);
        MenuChoice got = menu_select(h.s, 0, list);
        EXPECT_EQ(got.number, 4);
        EXPECT_EQ(h.pc.windows.read_chars_at(1, 1, 3), "  5") << "old top row moved down";
    }
    {
        // Up on row 0 showing item 1 does nothing.
        Harness h("<up><cr>");
        h.pc.windows.make({6, 15, 12, "", 2, 10, 7, 30});
        h.pc.windows.write(shown());
        EXPECT_EQ(menu_select(h.s, 0, list).number, 1);
    }
}

// Three characters are read as one signed integer. Blanks around it are allowed, but a blank
// inside it, letters or all blanks give no number.
TEST(ItemNumber, ReadsThreeCharacters) {
    struct Case {
        const char* text;
        std::optional<int> want;
    };
    const Case cases[] = {{"  1", 1},
                          {" 12", 12},
                          {"12 ", 12},
                          {"Ato", std::nullopt},
                          {"   ", std::nullopt},
                          {"1 2", std::nullopt},
                          {" -1", -1}};
    for (const auto& c : cases) EXPECT_EQ(parse_item_number(c.text), c.want) << "'" << c.text << "'";
}

// Mouse motion more than 30 units from the rest point gives an arrow, exactly 30 gives nothing,
// and x is tested before y. The left, right and middle buttons give Enter, space and Esc. Extended
// keys other than arrows are dropped and reading goes on.
TEST(ReadKey, KeyboardAndMouseTable) {
    struct Case {
        const char* what;
        const char* keys;
        bool mouse;
        KeyValue want;
    };
    const Case cases[] = {
        {"enter", "<cr>", true, KeyValue::of(KeyTag::cr)},
        {"escape", "<esc>", true, KeyValue::of(KeyTag::esc)},
        {"space", "<space>", true, KeyValue::of(KeyTag::space)},
        {"arrow", "<left>", true, KeyValue::of(KeyTag::left)},
        {"small letter upper-cased", "q", true, KeyValue::character('Q')},
        {"accented small letter upper-cased", "\xC3\xA4", true, KeyValue::character(0x8E)},
        {"other extended keys are swallowed", "<f1><home><del><up>", true, KeyValue::of(KeyTag::up)},
        {"left button", "<click:left>", true, KeyValue::of(KeyTag::cr)},
        {"right button", "<click:right>", true, KeyValue::of(KeyTag::space)},
        {"middle button", "<click:middle>", true, KeyValue::of(KeyTag::esc)},
        {"31 units right", "<move:31,0>", true, KeyValue::of(KeyTag::right)},
        {"30 units right is the dead zone", "<move:30,0><move:0,-31>", true, KeyValue::of(KeyTag::up)},
        {"left", "<move:-31,0>", true, KeyValue::of(KeyTag::left)},
        {"down", "<move:0,40>", true, KeyValue::of(KeyTag::down)},
        {"x is tested before y", "<move:40,40>", true, KeyValue::of(KeyTag::right)},
        {"no mouse: clicks are not read", "<click:left>x", false, KeyValue::character('X')},
    };
    for (const auto& c : cases) {
        Harness h(c.keys);
        if (c.mouse) init_mouse(h.s);
        KeyValue got{};
        // A used-up script ends the program with ProgramEnd; catching it reports that case and
        // lets the remaining cases run.
        try {
            got = read_key(h.s);
        } catch (const ProgramEnd&) {
            ADD_FAILURE() << c.what << ": script used up";
            continue;
        }
        EXPECT_EQ(got, c.want) << c.what << ": got " << to_string(got);
    }
}

TEST(ReadKey, KeyboardIsReadBeforeTheMouse) {
    // The frame lets the second read find no key, so the mouse is asked.
    Harness h("a<frames:1>");
    init_mouse(h.s);
    // Button 1 reads as space, as the right button does in the table above.
    h.pc.mouse.click(1);
    EXPECT_EQ(read_key(h.s), KeyValue::character('A'));
    EXPECT_EQ(read_key(h.s), KeyValue::of(KeyTag::space));
}

TEST(ReadKey, MouseStepRecentresSoMotionRepeats) {
    Harness h("<move:35,0><move:35,0>");
    init_mouse(h.s);
    EXPECT_EQ(read_key(h.s), KeyValue::of(KeyTag::right));
    // After each step the mouse is put back at x 100, so the next move of 35 again passes the
    // 30-unit dead zone: 100 to 135 gives right both times.
    EXPECT_EQ(h.pc.mouse.state().x, 100);
    EXPECT_EQ(read_key(h.s), KeyValue::of(KeyTag::right));
}

TEST(ReadKey, HeldButtonBlocksMotionSteps) {
    Harness h("<move:50,0>");
    init_mouse(h.s);
    // Button 0 is held down for the rest of the test.
    h.pc.mouse.press(0);
    // With the button held no motion step comes; the script runs out.
    EXPECT_THROW(read_key(h.s), ProgramEnd);
}

}  // namespace
}  // namespace orbi
