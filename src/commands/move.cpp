#include "commands/move.h"

#include "chemistry/delete_atom.h"
#include "chemistry/recolour_element.h"
#include "chemistry/sigma_bond_rotation.h"
#include "commands/select_atom.h"
#include "common/int16.h"
#include "geometry/model_motion.h"
#include "dos/line_input.h"
#include "commands/cursor.h"
#include "render/redraw.h"
#include "ui/atom_list.h"
#include "ui/bars.h"
#include "ui/colour_menu.h"
#include "ui/menu.h"
#include "ui/screen_layout.h"

namespace orbi {
namespace {

// Back on the text screen, the question at row 15, column 15 of the work
// window; nullopt when the answer is not a whole number.
std::optional<int> read_angle(Session& s) {
    s.pc.graphics.restore_crt_mode();
    TextWindows& w = s.pc.windows;
    w.go_to(win::work);
    w.set_cursor(15, 15);
    w.write("Enter Angle to rotate : ");
    return read_int(s.pc);
}

void atom_move(Session& s) {
    redraw_model(s);
    const auto chosen = select_atom(s, "Select Atom to Move (use space)");
    if (!chosen || chosen->atom == 0) return;
    auto at = s.store.location_of(chosen->atom);
    if (!at) return;
    s.pc.windows.go_to(win::work);
    const auto to = move_cursor(s, KeyValue::of(KeyTag::right), Point3{at->l.x, at->l.y, at->l.z},
                                round16(900 * at->l.radius));
    if (!to) return;
    at->l.x = to->x;
    at->l.y = to->y;
    at->l.z = to->z;
    s.store.replace_atomlocation_prepend(*at);
    redraw_model(s);
}

void change_colour(Session& s) {
    const auto list = list_atoms(s, 0);
    if (!list) return;
    show_prompt(s, "Select element to change color of: ");
    const MenuChoice atom = menu_select(s, 1, *list);
    const auto first = s.store.chemical.find_first_of_atom(atom.number);
    if (!first) return;
    show_prompt(s, "Select Color");
    const int16_t colour = colour_menu(s);
    // No colour chosen is no change: storing the colour word 0 would draw
    // every atom of the element in the background colour.
    if (colour != 0) recolour_element(s.store, first->a.element, colour);
    redraw_model(s);
}

void delete_chosen_atom(Session& s) {
    if (s.store.atomlocation.empty()) return;
    redraw_model(s);
    const auto chosen = select_atom(s, "Select Atom to Delete");
    if (!chosen || chosen->atom == 0) return;
    delete_atom(s.store, chosen->atom);
}

void recentre(Session& s) {
    recentre_model(s.store);
    s.pc.windows.go_to(win::work);
    s.pc.windows.clear();
}

void rotate_about(Session& s, char axis) {
    const auto angle = read_angle(s);
    if (!angle) return;
    rotate_all_atoms(s.store, 1, -static_cast<double>(*angle), axis);
    s.pc.windows.go_to(win::work);
    s.pc.windows.clear();
    redraw_model(s);
}

// Why a turn is refused, for the turns the user can be told about; null
// for the rest, which stop silently as they always have.
const char* refusal_text(SigmaTurn why) {
    switch (why) {
        case SigmaTurn::ring: return "Bond is in a ring - it cannot turn";
        case SigmaTurn::joined: return "Atoms are joined by other bonds - they cannot turn";
        default: return nullptr;
    }
}

// A turn that would tear a bond stops as a bad angle does: on the text
// screen, nothing moved, the reason on the row under the question. The
// dialog asks what it always asks, so the keys typed for it mean the same
// whether the turn is made or refused.
void refuse_turn(Session& s, const char* why) {
    TextWindows& w = s.pc.windows;
    w.go_to(win::work);
    w.set_cursor(16, 15);
    w.write(why);
}

void sigma_rotation(Session& s) {
    redraw_model(s);
    const auto pivot = select_atom(s, "Select Atom to Rotate");
    if (!pivot || pivot->atom == 0) return;
    const auto fixed = select_atom(s, "Select Atom Bonded to");
    if (!fixed || fixed->atom == 0) return;
    const auto angle = read_angle(s);
    if (!angle) return;
    if (const char* why = refusal_text(sigma_turn_check(s.store, pivot->atom, fixed->atom))) {
        refuse_turn(s, why);
        return;
    }
    show_prompt(s, "Rotating Atoms");
    sigma_bond_rotation(s.store, pivot->atom, fixed->atom, *angle);
    redraw_model(s);
}

}  // namespace

void move_menu(Session& s) {
    show_prompt(s, "Select move command - Use escape for main menu");
    TextWindows& w = s.pc.windows;
    w.go_to(win::work);
    w.clear();
    for (const char* line : {" Atom Move", " Change Color", " Delete Atom", " Re-center",
                             " Sigma Bond Rotation", " X Rotation", " Y Rotation", " Z Rotation"}) {
        w.write(line);
        w.newline();
    }
    const MenuChoice c = menu_select(s, 0, {});
    if (c.key.tag == KeyTag::ch) {
        switch (c.key.c) {
            case 'A': atom_move(s); return;
            case 'C': change_colour(s); return;
            case 'D': delete_chosen_atom(s); return;
            case 'R': recentre(s); return;
            case 'S': sigma_rotation(s); return;
            case 'X':
            case 'Y':
            case 'Z': rotate_about(s, static_cast<char>(c.key.c)); return;
            default: break;
        }
    }
    w.go_to(win::work);
    w.clear();
}

}  // namespace orbi
