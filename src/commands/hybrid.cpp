/*
 * Carries out the Hybrd command. The atom list is shown, menu_select picks an atom starting on the
 * row hybrid_start_row finds, choose_hybrid turns the element's bonding options into a numbered
 * pop-up, and hybridize applies the chosen row to the store. Each step that yields nothing ends
 * the command with the model unchanged.
 */
#include "commands/hybrid.h"

#include "chemistry/hybridize.h"
#include "common/format.h"
#include "ui/atom_list.h"
#include "ui/bars.h"
#include "ui/list_popup.h"
#include "ui/menu.h"
#include "ui/screen_layout.h"

namespace orbi {

int hybrid_start_row(const TextWindows& w) {
    // Rows are scanned top down, so the first match wins.
    for (int row = 1; row <= 19; ++row) {
        const uint8_t c = w.read_char_at(row, 12);
        if (c >= '2' && c <= '8') return row;
    }
    return 1;
}

std::optional<BondOptionRow> choose_hybrid(Session& s, std::string_view element) {
    const std::vector<BondOptionRow> rows = bond_options(element);
    std::vector<std::string> lines;
    int32_t i = 0;
    for (const BondOptionRow& r : rows) {
        // Five values for five directives: the format cannot run short.
        Result<std::string> line =
            format(" %3   %5   %3    %3     %3",
                   {++i, std::string(r.hybrid), int32_t{r.valence}, int32_t{r.order}, r.radius});
        // A failed format still adds an empty line, so there stays one line per option and the
        // chosen index still matches rows.
        lines.push_back(line ? *line : std::string());
    }
    const auto chosen = choose_listed_row(s, "Select Hybrid (use escape for no selection)", "Hybrid List",
                                          "        Name  Valence  Order  Radius", lines);
    if (!chosen) return std::nullopt;
    return rows[*chosen];
}

void hybrid_command(Session& s) {
    if (s.store.chemical.empty()) return;
    TextWindows& w = s.pc.windows;
    // A gap in the atom numbers (only a crafted file has one) ends the list
    // and the command.
    const std::optional<std::vector<std::string>> list = list_atoms(s, 0);
    if (!list) return;
    w.newline();
    show_prompt(s, "Select Atom (use escape to quit)");
    const MenuChoice c = menu_select(s, hybrid_start_row(w), *list);
    w.write_int(c.number);
    w.newline();

    // The atom's first record supplies the element whose options are offered; a number with no
    // record ends the command.
    const auto first = s.store.chemical.find_first_of_atom(c.number);
    if (!first) return;
    const std::optional<BondOptionRow> row = choose_hybrid(s, first->a.element.text());
    if (!row) return;
    // When hybridize refuses the row, the message is left in the work window and the model is
    // unchanged.
    if (!hybridize(s.store, c.number, *row)) w.write(k_cannot_make_hybrid);
}

}  // namespace orbi
