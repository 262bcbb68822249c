/*
 * Bodies of the screen commands: Clear asks in a No/Yes pop-up, Print dumps part of the graphics
 * screen, View hands over to show_view, and Q goes back to text mode and ends the program.
 */
#include "commands/clear_view_print.h"

#include "commands/activate.h"
#include "render/drawing.h"
#include "render/graphics_view.h"
#include "render/printing.h"
#include "render/redraw.h"
#include "render/view_screen.h"
#include "ui/bars.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/screen_layout.h"

namespace orbi {

void clear_command(Session& s) {
    activate_command(s, "Clear");
    TextWindows& w = s.pc.windows;
    w.make({win::popup, 15, 4, "Clear Buffer?", 6, 6, 5, 19});
    w.write(" No\n Yes");
    // Start row 0 makes No the default; only a choice whose key is the character Y clears
    // anything.
    MenuChoice c = menu_select(s, 0, {});
    w.remove();
    if (!c.key.is_char('Y')) return;
    w.clear();
    s.store.set_atom_count(1);
    clear_model(s);
}

void print_command(Session& s) {
    Pc& pc = s.pc;
    // Text modes print nothing; the Hercules text mode is 7, not 3 or lower.
    const int mode = pc.bios_video_mode();
    if (mode <= 3 || mode == 7) return;
    Graphics& g = pc.graphics;
    int mx = g.max_x(), my = g.max_y();
    Status st = Ok{};
    // Each branch dumps an area, then resets the viewport to the whole screen with clipping off.
    // E.g. a max_y of 349 dumps x 100..580, y 49..300. A max_x from 321 to 480 dumps nothing and
    // reports nothing.
    if (mx <= 320) {
        st = dump_area(pc, 0, 9, 319, 180);
        g.set_viewport(0, 0, 319, 199, false);
    } else if (mx > 480) {
        st = dump_area(pc, 100, my / 7, 580, my - my / 7);
        g.set_viewport(0, 0, mx, my, false);
    }
    if (!st) report_error(s, st.error());
}

void view_command(Session& s) {
    show_view(s);
}

void quit_command(Session& s) {
    Pc& pc = s.pc;
    with_memory_released(s, [&] {
        pc.graphics.restore_crt_mode();
        pc.windows.make({win::popup, 7, 0, "", 0, 0, 25, 80});
        pc.windows.clear();
    });
    // The program ends here with code 0; quit_command never returns.
    pc.end_program(0);
}

}  // namespace orbi
