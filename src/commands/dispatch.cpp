/*
 * Maps a key from the command loop to a command. Left and right step the current command along the
 * ten k_command_names. Up and down step the face among the six k_faces. Enter runs the current
 * command by dispatching its first letter upper-cased, and a letter runs its command at once. A
 * step past either end, or a name not found in its list, changes nothing.
 */
#include "commands/dispatch.h"

#include <cctype>

#include "commands/activate.h"
#include "commands/atom_picker.h"
#include "commands/bond.h"
#include "commands/chemical_io.h"
#include "commands/clear_view_print.h"
#include "commands/files_menu.h"
#include "commands/hybrid.h"
#include "commands/ionize.h"
#include "commands/move.h"
#include "commands/setup.h"
#include "common/cp437.h"
#include "render/graphics_view.h"
#include "render/redraw.h"
#include "ui/bars.h"

namespace orbi {

namespace {

// Finds the current name's index by exact text; e.g. index 9 stepped by +1 gives 10, which is out
// of range, so nothing changes.
void step_command(Session& s, int delta) {
    auto name = s.store.current_command();
    if (!name) return;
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
            // Enter becomes a second call with a character key, e.g. a current command of "Bond "
            // dispatches 'B'.
            dispatch(s, KeyValue::character(cp437::upper(static_cast<uint8_t>(name->text()[0]))));
            return;
        }
        case KeyTag::ch: break;
        default: return;
    }
    switch (key.c) {
        case 'A':
            // step_command finds the current command only by exact text, so these names, blanks
            // included, must match k_command_names character for character.
            activate_command(s, "Atom ");
            pick_elements(s);
            return;
        case 'B':
            activate_command(s, "Bond ");
            show_prompt(s, "Select two atoms to bond");
            bond_command(s);
            return;
        case 'C': clear_command(s); return;
        case 'F':
            activate_command(s, "Files");
            files_menu(s);
            return;
        case 'H':
            activate_command(s, "Hybrd");
            hybrid_command(s);
            return;
        case 'I':
            activate_command(s, "Ioniz");
            ionize_command(s);
            return;
        case 'M':
            activate_command(s, "Move ");
            move_menu(s);
            return;
        // Print, Clear and View do not call activate_command here; Clear calls it itself.
        case 'P': print_command(s); return;
        // quit_command is declared noreturn, so this case never falls into R.
        case 'Q': quit_command(s);
        case 'R':
            // R and W read and write TEMP.DAT at once, without activating a command; R shows the
            // graphics view and redraws only after a load that succeeded.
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
