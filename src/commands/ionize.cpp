/*
 * Carries out the Ioniz command in the same steps as Hybrd: the atom list, menu_select for the
 * atom, choose_ion over the element's ions, then ionize with the chosen charge. An empty answer at
 * any step ends the command, and the confirmation is written only when ionize succeeds.
 */
#include "commands/ionize.h"

#include "chemistry/ion_data.h"
#include "chemistry/ionize.h"
#include "ui/atom_list.h"
#include "ui/bars.h"
#include "ui/list_popup.h"
#include "ui/menu.h"
#include "ui/screen_layout.h"

namespace orbi {

std::optional<int16_t> choose_ion(Session& s, std::string_view element) {
    const std::vector<IonRow> rows = ion_data(element);
    std::vector<std::string> lines;
    // The size before each push gives row numbers 1, 2, 3 in the order of rows, so the chosen line
    // maps back to its row.
    for (const IonRow& r : rows) lines.push_back(ion_list_line(static_cast<int>(lines.size()) + 1, r));
    const auto chosen = choose_listed_row(s, "Select Ion (use escape for no selection)", "Ion List",
                                          std::string(k_ion_list_header), lines);
    if (!chosen) return std::nullopt;
    return rows[*chosen].charge;
}

void ionize_command(Session& s) {
    if (s.store.chemical.empty()) return;
    TextWindows& w = s.pc.windows;
    const std::optional<std::vector<std::string>> list = list_atoms(s, 0);
    if (!list) return;
    w.newline();
    w.newline();
    show_prompt(s, "Select Atom to Ionize");
    // Unlike Hybrd, the highlight always starts on row 1.
    const MenuChoice c = menu_select(s, 1, *list);
    w.write_int(c.number);
    w.newline();

    const auto first = s.store.chemical.find_first_of_atom(c.number);
    if (!first) return;
    const std::optional<int16_t> charge = choose_ion(s, first->a.element.text());
    if (!charge) return;
    if (ionize(s.store, c.number, *charge)) w.write(k_atom_ionized);
}

}  // namespace orbi
