/*
 * The shell's own commands and the key dispatch that reaches them. dispatch turns the arrow keys
 * into steps along the command bar or face column, Enter into the key of the active command's
 * first letter, and letter keys into commands. Most commands first call activate_command, so the
 * active command in the store, the text screen and the work window are reset before the command
 * does its own work. The text windows keep a current window, so each function moves to a window
 * with go_to before clearing or writing there, and goes back to the work window afterwards.
 */
#include "shell/commands.h"

#include <cctype>

#include "common/cp437.h"
#include "geometry/drawing.h"
#include "geometry/graphics_view.h"
#include "geometry/picker.h"
#include "geometry/printing.h"
#include "shell/bars.h"
#include "shell/chemical_io.h"
#include "shell/menu.h"
#include "shell/message.h"
#include "shell/screen_layout.h"
#include "shell/setup.h"

namespace orbi {

void activate_command(Session& s, const std::string& name) {
    s.store.set_command(Symbol(name));
    s.pc.graphics.restore_crt_mode();
    show_command_bar(s);
    show_face_column(s);
    TextWindows& w = s.pc.windows;
    // params and remove act on the current window, so moving to the work window first makes the
    // remake clear that window and keep its size and place.
    w.go_to(win::work);
    WindowParams p = w.params();
    w.remove();
    w.make(p);
}

bool clear_model(Session& s) {
    TextWindows& w = s.pc.windows;
    w.go_to(win::symbols);
    w.clear();
    // Later writes expect the work window, so it is made current again after the symbol column is
    // cleared.
    w.go_to(win::work);
    return s.store.clear_model_facts();
}

void clear_command(Session& s) {
    activate_command(s, "Clear");
    TextWindows& w = s.pc.windows;
    w.make({win::popup, 15, 4, "Clear Buffer?", 6, 6, 5, 19});
    w.write(" No\n Yes");
    MenuChoice c = menu_select(s, 0, {});
    w.remove();
    // Only a choice whose key is 'Y' goes on; any other key leaves the buffer and the model as
    // they are.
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
    // Worked case: a max_x of 639 and a max_y of 199 dump x 100 to 580 and y 28 to 171 (199 / 7 =
    // 28). A max_x from 321 to 480 matches neither branch, so nothing is printed and st stays Ok.
    if (mx <= 320) {
        st = dump_area(pc, 0, 9, 319, 180);
        g.set_viewport(0, 0, 319, 199, false);
    } else if (mx > 480) {
        st = dump_area(pc, 100, my / 7, 580, my - my / 7);
        g.set_viewport(0, 0, mx, my, false);
    }
    if (!st) report_error(s, st.error());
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

void view_command(Session& s) {
    s.store.set_command(Symbol("View "));
    show_command_bar(s);
    enter_graphics_view(s);
    redraw_model(s);
    draw_bonds(s);
}

void quit_command(Session& s) {
    Pc& pc = s.pc;
    pc.graphics.restore_crt_mode();
    pc.windows.make({win::popup, 7, 0, "", 0, 0, 25, 80});
    pc.windows.clear();
    pc.end_program(0);
}

namespace {

void step_command(Session& s, int delta) {
    auto name = s.store.current_command();
    if (!name) return;
    // The active command is looked up among the 10 names. A name not found, or a step past the
    // first or last name, leaves the command as it is.
    for (int i = 0; i < 10; ++i) {
        if (name->text() != k_command_names[i]) continue;
        int j = i + delta;
        if (j < 0 || j >= 10) return;
        s.store.set_command(Symbol(k_command_names[j]));
        show_command_bar(s);
        return;
    }
}

void step_face(Session& s, int delta) {
    auto face = s.store.current_face();
    if (!face) return;
    // The same stepping as step_command, over the 6 faces.
    for (int i = 0; i < 6; ++i) {
        if (face->text() != k_faces[i]) continue;
        int j = i + delta;
        if (j < 0 || j >= 6) return;
        s.store.set_face(Symbol(k_faces[j]));
        show_face_column(s);
        return;
    }
}

}  // namespace

void dispatch(Session& s, const KeyValue& key) {
    switch (key.tag) {
        case KeyTag::right: step_command(s, +1); return;
        case KeyTag::left: step_command(s, -1); return;
        case KeyTag::down: step_face(s, +1); return;
        case KeyTag::up: step_face(s, -1); return;
        case KeyTag::cr: {
            auto name = s.store.current_command();
            if (!name || name->text().empty()) return;
            // The active command's first character, uppercased, is sent again as a character key.
            // For example, "Bond " becomes 'B'.
            dispatch(s, KeyValue::character(cp437::upper(static_cast<uint8_t>(name->text()[0]))));
            return;
        }
        case KeyTag::ch: break;
        default: return;
    }
    switch (key.c) {
        case 'A':
            activate_command(s, "Atom ");
            pick_elements(s);
            return;
        case 'B':
            activate_command(s, "Bond ");
            show_prompt(s, "Select two atoms to bond");
            return;
        case 'C': clear_command(s); return;
        case 'F': activate_command(s, "Files"); return;
        case 'H': activate_command(s, "Hybrd"); return;
        case 'I': activate_command(s, "Ioniz"); return;
        case 'M': activate_command(s, "Move "); return;
        case 'P': print_command(s); return;
        // quit_command is declared noreturn and ends the program, so control never reaches the 'R'
        // case from here.
        case 'Q': quit_command(s);
        case 'R':
            // The same file that 'W' saves to. The model is redrawn only when the load succeeds.
            if (load_model(s, "TEMP.DAT")) {
                enter_graphics_view(s);
                redraw_model(s);
            }
            return;
        case 'S':
            activate_command(s, "Setup");
            setup_menu(s);
            return;
        case 'V': view_command(s); return;
        case 'W': save_model(s, "TEMP.DAT"); return;
        default: return;
    }
}

}  // namespace orbi
