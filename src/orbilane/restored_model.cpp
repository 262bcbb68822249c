#include "orbilane/restored_model.h"

#include "render/graphics_view.h"
#include "render/redraw.h"

namespace orbi {

void show_restored_model(Session& s) {
    const FactStore restored = s.store;
    enter_graphics_view(s);
    redraw_model(s);
    // Without addfile facts the redraw only marks the atom positions and
    // puts them back in reverse.
    if (restored.addfile.empty()) s.store = restored;
}

}  // namespace orbi
