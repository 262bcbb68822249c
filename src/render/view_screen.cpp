#include "render/view_screen.h"

#include "files/chemical_file.h"
#include "render/drawing.h"
#include "render/graphics_view.h"
#include "render/redraw.h"
#include "ui/bars.h"
#include "ui/screen_layout.h"

namespace orbi {

void show_view(Session& s) {
    s.store.set_command(Symbol("View "));
    show_command_bar(s);
    enter_graphics_view(s);
    redraw_model(s);
    draw_bonds(s);
}

void show_view_of_read_model(Pc& pc, FactStore&& file) {
    FactStore store;
    PrivateStore priv;
    Session s{pc, store, priv};
    store.put_start_facts();
    lay_out_start_screen(s);

    // Key R: the symbol column is emptied before the load, as the command
    // does, so the drawing starts it afresh.
    TextWindows& w = pc.windows;
    w.go_to(win::symbols);
    w.clear();
    w.go_to(win::work);
    load_into(store, std::move(file));
    show_face_column(s);
    enter_graphics_view(s);
    redraw_model(s);

    show_view(s);
}

}  // namespace orbi
