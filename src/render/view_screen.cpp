/*
 * Draws the View command's picture, either in a running session or for a freshly read model, which
 * is first laid out and drawn once as the read leaves it.
 */
#include "render/view_screen.h"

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

void show_view_of_read_model(Pc& pc, FactStore&& loaded) {
    FactStore store = std::move(loaded);
    PrivateStore priv;
    Session s{pc, store, priv};
    lay_out_start_screen(s);
    enter_graphics_view(s);
    // This pass stands in for the read's own, so that the View pass below starts from the list
    // order the read leaves.
    redraw_model(s);

    show_view(s);
}

}  // namespace orbi
