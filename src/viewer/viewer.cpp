#include "viewer/viewer.h"

#include <iostream>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "dos/pc.h"
#include "viewer/atom_table.h"
#include "viewer/file_list.h"
#include "viewer/frame.h"
#include "viewer/keys.h"
#include "viewer/spin.h"

namespace orbi::viewer {
namespace {

// Spins the atoms until Space. In a window every page change waits for the
// display tick, which sets the pace; headless, frames pass as fast as the
// key script asks for keys.
void animate(Pc& pc, std::vector<ViewerAtom>& atoms, FrameDrawer& drawer) {
    Spin spin;
    while (spin.last_key != ' ') {
        advance(spin);
        const int page = drawing_page(spin);
        drawer.draw(pc.graphics, atoms, spin.a, spin.b, page);
        pc.set_visual_page(page);
        if (!pc.key_waiting()) continue;
        switch (spin_key(spin, read_viewer_key(pc))) {
            case SpinAction::none:
            case SpinAction::leave: break;
            case SpinAction::wait_key: spin.last_key = read_viewer_key(pc).ch; break;
            case SpinAction::zoom_in: zoom_in(atoms); break;
            case SpinAction::zoom_out: zoom_out(atoms); break;
        }
    }
}

// Shows why a cell cannot be opened and waits for a key; the list then
// starts again.
void refuse(Pc& pc, const std::string& cp437_text) {
    show_list_message(pc.screen, cp437_text + "  Press a key.");
    (void)read_viewer_key(pc);
}

// Opens the file of the highlighted cell and animates it; false when there
// is none or it cannot be read, after saying so.
void open_cell(Pc& pc, const std::vector<std::string>& files, Highlight h, int mode, FrameDrawer& drawer) {
    const std::size_t n = entry_of(h);
    if (n >= files.size()) {
        refuse(pc, "No file in this cell.");
        return;
    }
    auto atoms = read_atom_file(files[n]);
    if (!atoms) {
        refuse(pc, cp437::from_utf8(files[n]) + ": " + atoms.error().message);
        return;
    }
    pc.graphics.set_graph_mode(mode);
    pc.graphics.set_all_palette(k_viewer_palette);
    animate(pc, *atoms, drawer);
}

}  // namespace

void run_rotaskop(Pc& pc) {
    DriverMode dm = pc.graphics.detect();
    // The VGA's highest mode has one page; its 640 x 350 mode has two.
    if (dm.driver == 9) dm.mode = 1;
    if (!pc.graphics.init(dm, "")) {
        std::cerr << "rotaskop: the graphics mode cannot be set\n";
        pc.end_program(1);
    }
    const std::vector<std::string> files = dat_files();
    FrameDrawer drawer;

    for (;;) {
        pc.graphics.restore_crt_mode();
        show_file_list(pc.screen, files);
        Highlight h;
        for (bool listing = true; listing;) {
            const ViewerKey k = read_viewer_key(pc);
            switch (list_action(k)) {
                case ListAction::move:
                    paint_cell(pc.screen, files, h, k_name_attr);
                    move_highlight(h, k.scan);
                    paint_cell(pc.screen, files, h, k_highlight_attr);
                    break;
                case ListAction::leave: pc.end_program(0);
                case ListAction::restart: listing = false; break;
                case ListAction::open:
                    open_cell(pc, files, h, dm.mode, drawer);
                    listing = false;
                    break;
            }
        }
    }
}

}  // namespace orbi::viewer
