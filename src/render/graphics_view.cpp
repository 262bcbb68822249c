#include "render/graphics_view.h"

#include "ui/bars.h"
#include "ui/screen_layout.h"

namespace orbi {
namespace {

void remake_work_window(Pc& pc) {
    pc.windows.go_to(win::work);
    pc.windows.remove();
    pc.windows.make(k_work_window);
}

}  // namespace

void enter_graphics_view(Session& s) {
    Pc& pc = s.pc;
    Graphics& g = pc.graphics;
    int mode = pc.bios_video_mode();
    if (mode > 3 && mode != 7) {
        if (text_screen_active(pc)) {
            pc.windows.go_to(win::work);
            pc.windows.clear();
        } else {
            // The labels of the command and the face live on the graphics
            // screen in these modes; clearing it would leave the user
            // without them, so they are drawn again.
            g.clear_viewport();
            show_command_bar(s);
            show_face_column(s);
        }
        return;
    }
    g.set_graph_mode(g.get_graph_mode());
    if (g.driver_name() == "CGA" && g.max_colour() < 3) g.set_bk_colour(15);

    bool scale = (s.store.current_option_bits().value_or(0) & k_option_colour_scale) != 0;
    if (!scale) {
        if (text_screen_active(pc)) remake_work_window(pc);
        show_command_bar(s);
        show_face_column(s);
        return;
    }
    g.set_all_palette(k_colour_scale_palette);
    show_command_bar(s);
    show_face_column(s);
    if (text_screen_active(pc)) remake_work_window(pc);
    draw_colour_scale(s);
    pc.windows.go_to(win::work);
}

void draw_colour_scale(Session& s) {
    Pc& pc = s.pc;
    if (pc.graphics.max_colour() < 15) return;
    TextWindows& w = pc.windows;
    w.go_to(win::colour_strip);
    w.clear();
    for (int c = 1; c <= 14; ++c) {
        w.set_attribute(static_cast<uint8_t>(c));
        w.write_char(0xDC);
    }
}

}  // namespace orbi
