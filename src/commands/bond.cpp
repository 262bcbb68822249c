/*
 * Runs the Bond dialog: two atoms chosen from the atom list, a bond type from a three-line pop-up,
 * then one bond from the candidates list_bond_candidates writes into a second pop-up. bond_dialog
 * returns the chosen number or 0. On 0, bond_command clears the candidates; otherwise it makes the
 * bond and writes its line breaks. It re-centres the model and redraws in the graphics view only
 * when the bond placed an atom.
 */
#include "commands/bond.h"

#include "chemistry/bond_candidates.h"
#include "chemistry/chosen_bond.h"
#include "chemistry/default_bond_row.h"
#include "geometry/model_motion.h"
#include "render/graphics_view.h"
#include "render/redraw.h"
#include "ui/atom_list.h"
#include "ui/bars.h"
#include "ui/menu.h"
#include "ui/screen_layout.h"

namespace orbi {
namespace {

// The sigma character as the window holds it, in code page 437.
constexpr uint8_t k_sigma_char = 0xE5;

// The rows the start row is chosen among, as they read back from the window.
std::vector<std::string> window_rows(const TextWindows& w, int count) {
    std::vector<std::string> rows;
    for (int r = 0; r < count; ++r) rows.push_back(w.read_chars_at(r, 0, w.inner_width()));
    return rows;
}

}  // namespace

// Scans upward and stops at row 2, so rows 0 and 1 are never tested; e.g. from 20, with sigmas in
// column 12 of rows 9 and 15, the result is 15.
int bond_start_row(const TextWindows& w, int from) {
    for (int row = from; row >= 2; --row)
        if (w.read_char_at(row, 12) == k_sigma_char) return row;
    return 1;
}

int16_t bond_dialog(Session& s) {
    if (s.store.chemical.empty()) return 0;
    TextWindows& w = s.pc.windows;
    const std::optional<std::vector<std::string>> list = list_atoms(s, 0);
    if (!list) return 0;
    w.newline();
    w.newline();

    show_prompt(s, " 1st atom: ");
    const MenuChoice first = menu_select(s, bond_start_row(w, 20), *list);
    // A number of 0 or less counts as no choice, the same as Esc.
    if (first.key.tag == KeyTag::esc || first.number <= 0) return 0;
    show_prompt(s, " 2nd atom: ");
    const MenuChoice second = menu_select(s, bond_start_row(w, 19), *list);
    if (second.key.tag == KeyTag::esc || second.number <= 0) return 0;
    s.store.number.prepend(Number{1});

    show_prompt(s, "Select Bond Type");
    w.make({win::popup, 47, 12, "Bond Type", 8, 8, 10, 15});
    w.write(" Anti-Bond\n");
    w.write(" Dative Bond\n");
    w.write(" Shared Bond\n");
    // Start row 2 puts the highlight on Shared Bond; the key of the choice, not its number, is
    // what tells list_bond_candidates the type.
    const MenuChoice type = menu_select(s, 2, {});
    w.remove(win::popup);
    if (type.key.tag == KeyTag::esc) return 0;

    show_prompt(s, "Select Bond");
    w.make({win::popup, 95, 13, "Bond Selection", 0, 20, 25, 56});
    const BondCandidates candidates =
        list_bond_candidates(s.store, s.priv, first.number, second.number, type.key);
    for (const std::string& line : candidates.lines) {
        w.write(line);
        w.newline();
    }
    // Nothing qualified: the window stays until the command loop removes it.
    if (!candidates.any_pair) return 0;
    int16_t chosen = 0;
    const auto counter = s.store.number.first();
    // With the counter at the front of `number` still at 1, no menu is shown and 0 is returned
    // even though a pair qualified.
    if (counter && counter->counter != 1) {
        // The menu's starting row is chosen from the first 18 rows as they read back from the
        // pop-up.
        const int row = default_bond_row(window_rows(w, 18));
        chosen = menu_select(s, row, {}).number;
    }
    w.remove(win::popup);
    return chosen;
}

void bond_command(Session& s) {
    const int16_t n = bond_dialog(s);
    if (n == 0) {
        clear_bond_candidates(s.store, s.priv);
        return;
    }
    const ChosenBond bond = make_chosen_bond(s.store, s.priv, n);
    for (int i = 0; i < bond.line_breaks; ++i) s.pc.windows.newline();
    if (!bond.placed) return;
    recentre_model(s.store);
    enter_graphics_view(s);
    redraw_model(s);
}

}  // namespace orbi
