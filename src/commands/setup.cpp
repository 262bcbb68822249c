#include "commands/setup.h"

#include <string>

#include "ui/bars.h"
#include "ui/menu.h"
#include "ui/screen_layout.h"

namespace orbi {

namespace {

// The bit a menu answer switches, 0 for an answer that leaves the menu.
int16_t bit_for(const MenuChoice& c) {
    if (c.key.tag != KeyTag::ch) return 0;
    for (const auto& o : k_setup_options)
        if (c.key.c == static_cast<uint8_t>(o.label[0])) return o.bit;
    return 0;
}

}  // namespace

void setup_menu(Session& s) {
    TextWindows& w = s.pc.windows;
    for (;;) {
        show_prompt(s, "Select item to change, escape for main menu");
        w.go_to(win::work);
        w.clear();
        std::optional<int16_t> bits = s.store.current_option_bits();
        if (!bits) return;
        for (const auto& o : k_setup_options) {
            w.write(std::string(" ") + o.label + ((*bits & o.bit) != 0 ? "(on)  " : "(off) "));
            w.newline();
        }
        int16_t bit = bit_for(menu_select(s, 0, {}));
        if (bit == 0) break;
        // Each change is stored at once, so leaving with Esc keeps it.
        s.store.set_grid(static_cast<int16_t>(*bits ^ bit));
    }
    w.clear();
}

}  // namespace orbi
