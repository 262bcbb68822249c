#include "orbilane/display_mode.h"

#include "ui/menu.h"
#include "ui/screen_layout.h"

namespace orbi {

const std::array<ModeChoice, 13> k_mode_menu{{
    {"   1 CGA       640 x 200   ( 2 Colors)", {1, 4}},
    {"   2 CGA       320 x 200   ( 4 Colors)", {1, 1}},
    {"   3 EGA64     640 x 200   (16 Colors)", {4, 0}},
    {"   4 EGA64     640 x 350   ( 4 Colors)", {4, 1}},
    {"   5 EGA       640 x 200   (16 Colors)", {3, 0}},
    {"   6 EGA       640 x 350   (16 Colors)", {3, 1}},
    {"   7 MCGA      320 x 200   ( 4 Colors)", {2, 0}},
    {"   8 MCGA      640 x 200   ( 2 Colors)", {2, 4}},
    {"   9 MCGA      640 x 480   ( 2 Colors)", {2, 5}},
    {"  10 VGA       640 x 200   (16 Colors)", {9, 0}},
    {"  11 VGA       640 x 350   (16 Colors)", {9, 1}},
    {"  12 VGA       640 x 480   (16 Colors)", {9, 2}},
    {"  13 Herc      720 x 348   ( 2 Colors)", {7, 0}},
}};

int mode_menu_number(DriverMode dm) {
    for (size_t i = 0; i < k_mode_menu.size(); ++i)
        if (k_mode_menu[i].dm == dm) return static_cast<int>(i) + 1;
    return 0;
}

bool choose_display_mode(Session& s) {
    Pc& pc = s.pc;
    TextWindows& w = pc.windows;
    w.make({win::popup, 15, 12, "ORBILANE Ver. 4.2  Display Options", 2, 18, 21, 44});
    int preselected = mode_menu_number(pc.graphics.detect());
    if (preselected == 0) {
        w.remove();
        return false;
    }
    w.write("\n");
    for (const auto& m : k_mode_menu) {
        w.write(m.line);
        w.write("\n");
    }
    w.write("\n\n  Use Cursor Key then CR to Select Mode");

    MenuChoice choice = menu_select(s, preselected, {});
    w.remove();
    int n = choice.key.is_char(' ') ? choice.number : 0;
    if (n < 1 || n > 13) return false;
    if (!pc.graphics.init(k_mode_menu[static_cast<size_t>(n - 1)].dm, "")) return false;
    pc.graphics.restore_crt_mode();
    return true;
}

}  // namespace orbi
