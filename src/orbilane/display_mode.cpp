/*
 * Opens the popup with the menu, the detected mode preselected, then sets graphics in the chosen
 * mode and goes back to the text screen. The popup is removed before any return after it is made.
 */
#include "orbilane/display_mode.h"

#include "ui/menu.h"
#include "ui/screen_layout.h"

namespace orbi {

Status choose_display_mode(Session& s) {
    Pc& pc = s.pc;
    TextWindows& w = pc.windows;
    w.make({win::popup, 15, 12, "ORBILANE Ver. 4.2  Display Options", 2, 18, 21, 44});
    int preselected = mode_menu_number(pc.graphics.detect());
    if (preselected == 0) {
        w.remove();
        return Error{"the adapter's display mode is not in the menu"};
    }
    w.write("\n");
    for (const auto& m : k_mode_menu) {
        w.write(m.line);
        w.write("\n");
    }
    w.write("\n\n  Use Cursor Key then CR to Select Mode");

    MenuChoice choice = menu_select(s, preselected, {});
    w.remove();
    // Only a space key counts as a choice; any other key leaves n at 0, which the range check
    // below turns into a failure.
    int n = choice.key.is_char(' ') ? choice.number : 0;
    if (n < 1 || n > 13) return Error{"no display mode was chosen"};
    if (!pc.graphics.init(k_mode_menu[static_cast<size_t>(n - 1)].dm, ""))
        return Error{"the graphics mode cannot be set"};
    pc.graphics.restore_crt_mode();
    return Ok{};
}

}  // namespace orbi
