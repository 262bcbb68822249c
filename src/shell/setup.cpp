/*
 * Runs two menus on the text windows: the setup loop lists each option with its on/off state from
 * the store's option bits and flips the chosen bit until an answer names no option, and the colour
 * popup lists fifteen colours and returns the number chosen.
 */
#include "shell/setup.h"

#include <string>

#include "shell/bars.h"
#include "shell/menu.h"
#include "shell/screen_layout.h"

namespace orbi {

namespace {

// The bit a menu answer switches, 0 for an answer that leaves the menu.
int16_t bit_for(const MenuChoice& c) {
    // Only a plain character key can name an option, by matching the first character of its label.
    if (c.key.tag != KeyTag::ch) return 0;
    for (const auto& o : k_setup_options)
        if (c.key.c == static_cast<uint8_t>(o.label[0])) return o.bit;
    return 0;
}

const char* const k_colour_lines =
    "   1 Red\n   2 Pink\n   3 Light Pink\n   4 Orange\n   5 Gold\n   6 Yellow\n"
    "   7 Mint Green\n   8 Forrest Green\n   9 Green\n  10 Light Green\n  11 Light Blue\n"
    "  12 Violet Blue\n  13 Blue Violet\n  14 Blue\n  15 White";

}  // namespace

void setup_menu(Session& s) {
    TextWindows& w = s.pc.windows;
    for (;;) {
        show_prompt(s, "Select item to change, escape for main menu");
        w.go_to(win::work);
        w.clear();
        std::optional<int16_t> bits = s.store.current_option_bits();
        // Without stored bits the menu returns before listing anything, and the work window is not
        // cleared.
        if (!bits) return;
        for (const auto& o : k_setup_options) {
            w.write(std::string(" ") + o.label + ((*bits & o.bit) != 0 ? "(on)  " : "(off) "));
            w.newline();
        }
        // An answer matching an option with bit 4, when the bits are 5, stores 5 ^ 4 = 1.
        int16_t bit = bit_for(menu_select(s, 0, {}));
        if (bit == 0) break;
        // Each change is stored at once, so leaving with Esc keeps it.
        s.store.set_grid(static_cast<int16_t>(*bits ^ bit));
    }
    w.clear();
}

int16_t colour_menu(Session& s) {
    TextWindows& w = s.pc.windows;
    w.make({win::popup, 15, 12, "Color Menu", 2, 20, 18, 22});
    w.write(k_colour_lines);
    MenuChoice c = menu_select(s, 1, {});
    // The popup goes before returning; the chosen number is already held in c.
    w.remove();
    return c.number;
}

}  // namespace orbi
