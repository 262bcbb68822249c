/*
 * Draws a periodic table in the work window and lets the arrow keys move a highlighted
 * three-column cell over it, with Enter choosing the element under the cursor. pick_elements draws
 * the table once, then loops on pick_element; each symbol that element_shells knows is appended as
 * the next atom's orbitals and echoed in the symbols window. picker_move steps the cursor from
 * cell to cell, 4 columns or 2 rows at a time. Esc leaves the work window cleared.
 */
#include "commands/atom_picker.h"

#include "chemistry/atom_orbitals.h"
#include "chemistry/element_shells.h"
#include "common/cp437.h"
#include "commands/cursor.h"
#include "ui/bars.h"
#include "ui/keys.h"
#include "ui/screen_layout.h"

namespace orbi {

const std::vector<std::string>& periodic_table_writes() {
    // Written here in UTF-8 for legibility; the window gets code page 437.
    // Tabs go to the next multiple of 8 and every write but the Fr line
    // fills the 73 columns exactly, so the next write starts a new row.
    static const std::vector<std::string> writes = [] {
        const char* utf8[19] = {
            "┌───┐\t\t\t\t\t\t\t\t    ┌───┐",
            "│ H │\t\t\t\t\t\t\t\t    │ He│",
            "├───┼───┐\t\t\t\t\t┌───┬───┬───┬───┬───┼───┤",
            "│ Li│ Be│\t\t\t\t\t│ B │ C │ N │ O │ F │ Ne│",
            "├───┼───┤\t\t\t\t\t├───┼───┼───┼───┼───┼───┤",
            "│ Na│ Mg│\t\t\t\t\t│ Al│ Si│ P │ S │ Cl│ Ar│",
            "├───┼───┼───┬───┬───┬───┬───┬───┬───┬───┬───┬───┼───┼───┼───┼───┼───┼───┤",
            "│ K │ Ca│ Sc│ Ti│ V │ Cr│ Mn│ Fe│ Co│ Ni│ Cu│ Zn│ Ga│ Ge│ As│ Se│ Br│ Kr│",
            "├───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┤",
            "│ Rb│ Sr│ Y │ Zr│ Nb│ Mo│ Tc│ Ru│ Rh│ Pd│ Ag│ Cd│ In│ Sn│ Sb│ Te│ I │ Xe│",
            "├───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┤",
            "│ Cs│ Ba│ La│ Hf│ Ta│ W │ Re│ Os│ Ir│ Pt│ Au│ Hg│ Tl│ Pb│ Bi│ Po│ At│ Rn│",
            "├───┼───┼───┼───┴───┴───┴───┴───┴───┴───┴───┴───┴───┴───┴───┴───┴───┴───┘",
            "│ Fr│ Ra│ Ac│\n",
            "└───┴───┴───┘\t┌───┬───┬───┬───┬───┬───┬───┬───┬───┬───┬───┬───┬───┬───┐",
            "\t        │ Ce│ Pr│ Nd│ Pm│ Sm│ Eu│ Gd│ Tb│ Dy│ Ho│ Er│ Tm│ Yb│ Lu│",
            "\t\t├───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┼───┤",
            "\t\t│ Th│ Pa│ U │ Np│ Pu│ Am│ Cm│ Bk│ Cf│ Es│ Fm│ Md│ No│ Lw│",
            "\t\t└───┴───┴───┴───┴───┴───┴───┴───┴───┴───┴───┴───┴───┴───┘",
        };
        std::vector<std::string> out;
        // The vector is a function-local static, so this conversion runs only on the first call
        // and later calls return the same strings.
        for (const char* w : utf8) out.push_back(cp437::from_utf8(w));
        return out;
    }();
    return writes;
}

namespace {

// The attribute a cell goes back to when the highlight leaves it; the next line is the highlight's
// attribute.
constexpr uint8_t k_cell_attr = 15;
constexpr uint8_t k_highlight_attr = 0x5F;

// A cell spans three columns with the cursor on the middle one, so painting starts one column to
// its left.
void set_cell(TextWindows& w, int row, int col, uint8_t attr) {
    w.set_attr_at(row, col - 1, 3, attr);
}

}  // namespace

// Any key other than the four arrows, or an arrow that would pass the bound tested for it, leaves
// the cell unchanged, and pick_element then just repaints the same cell.
std::pair<int, int> picker_move(KeyValue key, int row, int col) {
    switch (key.tag) {
        case KeyTag::right: return col < 70 ? std::pair{row, col + 4} : std::pair{row, col};
        case KeyTag::left: return col > 3 ? std::pair{row, col - 4} : std::pair{row, col};
        case KeyTag::up: return row > 2 ? std::pair{row - 2, col} : std::pair{row, col};
        case KeyTag::down: return row < 18 ? std::pair{row + 2, col} : std::pair{row, col};
        default: return {row, col};
    }
}

// The only state is the cursor, read back from the window on each round; Enter and Esc return
// before anything is repainted.
std::string pick_element(Session& s, KeyValue key) {
    TextWindows& w = s.pc.windows;
    for (;;) {
        auto [row, col] = w.cursor();
        // Reads from the cursor column, e.g. on "│ Li│" with the cursor on L the three characters
        // are "Li│" and the result is "Li".
        if (key.tag == KeyTag::cr) return w.read_chars_at(row, col, 3).substr(0, 2);
        if (key.tag == KeyTag::esc) return "esc";
        set_cell(w, row, col, k_cell_attr);
        auto [r2, c2] = picker_move(key, row, col);
        w.set_cursor(r2, c2);
        set_cell(w, r2, c2, k_highlight_attr);
        key = read_key(s);
    }
}

void pick_elements(Session& s) {
    TextWindows& w = s.pc.windows;
    w.go_to(win::work);
    w.clear();
    for (const auto& line : periodic_table_writes()) w.write(line);
    show_prompt(s, "Use Cursor and CR keys to select elements, ESC to continue");
    w.go_to(win::work);
    // Row 1, column 2 is the H cell of the table's first row of elements.
    w.set_cursor(1, 2);
    set_cell(w, 1, 2, k_highlight_attr);

    std::string symbol = pick_element(s, read_key(s));
    for (;;) {
        if (symbol == "esc") {
            w.go_to(win::work);
            w.clear();
            return;
        }
        auto row = element_shells(symbol);
        // A symbol element_shells does not know adds nothing, and picking goes on from the cell
        // the cursor is on.
        if (!row) {
            symbol = pick_element(s, read_key(s));
            continue;
        }
        auto count = s.store.current_atom_count();
        // Without an atom counter in the store the command stops here, and the table stays on
        // screen.
        if (!count) return;
        const int16_t n = *count;
        // The new atom takes the current counter value n as its number.
        append_atom_orbitals(s.store, n, *row);
        w.go_to(win::symbols);
        w.set_attribute(15);
        w.write(symbol);
        w.go_to(win::work);
        // The counter is advanced only after the next pick has returned, so even when that pick
        // ends with Esc the atom just added is counted; wrap16 keeps n + 1 within 16 bits.
        symbol = pick_element(s, read_key(s));
        s.store.set_atom_count(wrap16(n + 1));
    }
}

}  // namespace orbi
