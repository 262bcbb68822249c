// The key rules of the file list and of the animation, as tables.
#include <gtest/gtest.h>

#include "machine/keyboard.h"
#include "viewer/file_list.h"
#include "viewer/spin.h"

namespace orbi::viewer {
namespace {

// Checks list_action for each key, and for keys classed as move also runs move_highlight from the
// case's start highlight; the highlight is a column from 1 to 8 and a row from 1 to 20, and it
// stops at every edge.
TEST(FileListKeys, OneTable) {
    struct Case {
        ViewerKey key;
        Highlight from;
        ListAction action;
        Highlight to;  // after move_highlight, for extended keys
        const char* what;
    };
    // Home and End are classed as move but leave the highlight where it is, so a move action alone
    // does not mean the highlight changes. Among the characters only 'a' restarts; q, Q, b, z, ~
    // and code 130 leave; Enter, Space, Esc, capitals other than Q, and ` open.
    const Case cases[] = {
        {extended_key(scan::down), {1, 1}, ListAction::move, {1, 2}, "Down"},
        {extended_key(scan::down), {3, 20}, ListAction::move, {3, 20}, "Down stops at row 20"},
        {extended_key(scan::up), {3, 2}, ListAction::move, {3, 1}, "Up"},
        {extended_key(scan::up), {3, 1}, ListAction::move, {3, 1}, "Up stops at row 1"},
        {extended_key(scan::right), {7, 4}, ListAction::move, {8, 4}, "Right"},
        {extended_key(scan::right), {8, 4}, ListAction::move, {8, 4}, "Right stops at column 8"},
        {extended_key(scan::left), {2, 4}, ListAction::move, {1, 4}, "Left"},
        {extended_key(scan::left), {1, 4}, ListAction::move, {1, 4}, "Left stops at column 1"},
        {extended_key(scan::home), {5, 5}, ListAction::move, {5, 5}, "other scan codes do not move"},
        {extended_key(scan::end), {5, 5}, ListAction::move, {5, 5}, "End does not move"},
        {character_key('q'), {}, ListAction::leave, {}, "q"},
        {character_key('Q'), {}, ListAction::leave, {}, "Q"},
        {character_key('b'), {}, ListAction::leave, {}, "b, code 98"},
        {character_key('z'), {}, ListAction::leave, {}, "z"},
        {character_key('~'), {}, ListAction::leave, {}, "~, code 126"},
        {character_key(0x82), {}, ListAction::leave, {}, "code 130"},
        {character_key('a'), {}, ListAction::restart, {}, "a, code 97"},
        {character_key(13), {}, ListAction::open, {}, "Enter"},
        {character_key(' '), {}, ListAction::open, {}, "Space"},
        {character_key(27), {}, ListAction::open, {}, "Esc"},
        {character_key('P'), {}, ListAction::open, {}, "a capital other than Q"},
        {character_key('R'), {}, ListAction::open, {}, "R"},
        {character_key('`'), {}, ListAction::open, {}, "`, code 96"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list_action(c.key), c.action) << c.what;
        // Character cases carry empty highlights, so only move cases go on to move_highlight,
        // which is given the scan code alone.
        if (c.action != ListAction::move) continue;
        Highlight h = c.from;
        move_highlight(h, c.key.scan);
        EXPECT_EQ(h, c.to) << c.what;
    }
    // entry_of numbers the grid row by row, eight entries to a row, as (row - 1) * 8 + (column -
    // 1); {8, 20} gives 19 * 8 + 7 = 159, the last of 160 entries.
    EXPECT_EQ(entry_of({1, 1}), 0u);
    EXPECT_EQ(entry_of({8, 1}), 7u);
    EXPECT_EQ(entry_of({2, 17}), 129u) << "(17 - 1) * 8 + (2 - 1)";
    EXPECT_EQ(entry_of({8, 20}), 159u);
}

TEST(SpinKeys, OneTable) {
    struct Case {
        Spin from;
        ViewerKey key;
        SpinAction action;
        Spin to;
        const char* what;
    };
    const Spin start;  // A 0, B 0, SA +1, SB 0, last key 'n'
    // up_spin is start after Up, so the Left and Right cases show that a horizontal arrow clears
    // SB as well as setting SA.
    const Spin up_spin{0, 0, 0, -1, 'n'};
    const Case cases[] = {
        {start, extended_key(scan::up), SpinAction::none, {0, 0, 0, -1, 'n'}, "Up: SB -1, SA 0"},
        {start, extended_key(scan::down), SpinAction::none, {0, 0, 0, +1, 'n'}, "Down: SB +1, SA 0"},
        {up_spin, extended_key(scan::left), SpinAction::none, {0, 0, -1, 0, 'n'}, "Left: SA -1, SB 0"},
        {up_spin, extended_key(scan::right), SpinAction::none, {0, 0, +1, 0, 'n'}, "Right: SA +1, SB 0"},
        {start, extended_key(scan::end), SpinAction::wait_key, start, "End waits for a key"},
        {start, extended_key(scan::home), SpinAction::none, start, "other scan codes change nothing"},
        {start, character_key('+'), SpinAction::zoom_in, start, "+"},
        {start, character_key('-'), SpinAction::zoom_out, start, "-"},
        {start, character_key(' '), SpinAction::leave, {0, 0, 1, 0, ' '}, "Space"},
        {start, character_key('q'), SpinAction::none, start, "q does nothing here"},
        {start, character_key(13), SpinAction::none, start, "Enter does nothing here"},
    };
    // spin_key changes the Spin it is given, so each case works on a copy and checks both the
    // returned action and the new state; Space leaves the angles and steps as they are and records
    // only the last key.
    for (const Case& c : cases) {
        Spin s = c.from;
        EXPECT_EQ(spin_key(s, c.key), c.action) << c.what;
        EXPECT_EQ(s, c.to) << c.what;
    }
}

// advance adds SA to A and SB to B, wrapping within 0 to 179, so 179 + 1 gives 0 and 0 - 1 gives
// 179; each call also moves drawing to the other page.
TEST(SpinKeys, AnglesWrapAndPagesAlternate) {
    struct Case {
        Spin from;
        int a, b;
        const char* what;
    };
    const Case cases[] = {
        {{0, 0, 1, 0, 'n'}, 1, 0, "first frame"},
        {{179, 3, 1, 0, 'n'}, 0, 3, "above 179 becomes 0"},
        {{0, 3, -1, 0, 'n'}, 179, 3, "below 0 becomes 179"},
        {{5, 179, 0, 1, 'n'}, 5, 0, "B wraps up"},
        {{5, 0, 0, -1, 'n'}, 5, 179, "B wraps down"},
    };
    for (const Case& c : cases) {
        Spin s = c.from;
        // The page is read before advance because advance is what changes it.
        const int page_before = drawing_page(s);
        advance(s);
        EXPECT_EQ(s.a, c.a) << c.what;
        EXPECT_EQ(s.b, c.b) << c.what;
        EXPECT_EQ(drawing_page(s), 1 - page_before) << c.what << ": the page alternates";
    }
}

}  // namespace
}  // namespace orbi::viewer
