#include "render/redraw.h"

#include "render/drawing.h"
#include "render/graphics_view.h"
#include "ui/screen_layout.h"

namespace orbi {

bool clear_model(Session& s) {
    TextWindows& w = s.pc.windows;
    w.go_to(win::symbols);
    w.clear();
    w.go_to(win::work);
    return s.store.clear_model_facts();
}

void redraw_model(Session& s) {
    TextWindows& w = s.pc.windows;
    if (!s.store.addfile.empty()) {
        // A model loaded with addfile facts is emptied at every redraw. The
        // count is put back (as one fact) and the symbol column cleared a
        // second time exactly as the redraw is described, though clearing
        // the model touches neither.
        auto count = s.store.current_atom_count();
        clear_model(s);
        w.go_to(win::symbols);
        w.clear();
        enter_graphics_view(s);
        if (count) s.store.set_atom_count(*count);
        return;
    }
    if (!s.store.chemical.empty()) {
        w.go_to(win::symbols);
        w.clear();
        enter_graphics_view(s);
        draw_model(s);
    }
}

}  // namespace orbi
