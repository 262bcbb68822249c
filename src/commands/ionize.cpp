#include "commands/ionize.h"

#include "chemistry/ion_data.h"
#include "chemistry/ionize.h"
#include "ui/atom_list.h"
#include "ui/bars.h"
#include "ui/menu.h"
#include "ui/screen_layout.h"

namespace orbi {

std::optional<int16_t> choose_ion(Session& s, std::string_view element) {
    const std::vector<IonRow> rows = ion_data(element);
    show_prompt(s, "Select Ion (use escape for no selection)");
    TextWindows& w = s.pc.windows;
    w.make({win::popup, 31, 13, "Ion List", 2, 20, 21, 56});
    w.write(k_ion_list_header);
    int index = 0;
    for (const IonRow& r : rows) {
        w.write(ion_list_line(++index, r));
        w.newline();
    }
    const MenuChoice c = menu_select(s, 1, {});
    w.remove(win::popup);
    if (c.key.tag == KeyTag::esc || c.number < 1 || static_cast<size_t>(c.number) > rows.size())
        return std::nullopt;
    return rows[static_cast<size_t>(c.number) - 1].charge;
}

void ionize_command(Session& s) {
    if (s.store.chemical.empty()) return;
    TextWindows& w = s.pc.windows;
    const std::optional<std::vector<std::string>> list = list_atoms(s, 0);
    if (!list) return;
    w.newline();
    w.newline();
    show_prompt(s, "Select Atom to Ionize");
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
