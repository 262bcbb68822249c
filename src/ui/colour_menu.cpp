/*
 * Shows the fifteen numbered colours in a pop-up, lets the menu pick one by the number on its row,
 * and returns that number once the pop-up is removed.
 */
#include "ui/colour_menu.h"

#include "ui/menu.h"
#include "ui/screen_layout.h"

namespace orbi {
namespace {

const char* const k_colour_lines =
    "   1 Red\n   2 Pink\n   3 Light Pink\n   4 Orange\n   5 Gold\n   6 Yellow\n"
    "   7 Mint Green\n   8 Forrest Green\n   9 Green\n  10 Light Green\n  11 Light Blue\n"
    "  12 Violet Blue\n  13 Blue Violet\n  14 Blue\n  15 White";

}  // namespace

int16_t colour_menu(Session& s) {
    TextWindows& w = s.pc.windows;
    w.make({win::popup, 15, 12, "Color Menu", 2, 20, 18, 22});
    w.write(k_colour_lines);
    // Passing an empty scroll list means the menu never scrolls.
    MenuChoice c = menu_select(s, 1, {});
    w.remove();
    return c.number;
}

}  // namespace orbi
