#include "ui/atom_list.h"

#include <limits>

#include "ui/screen_layout.h"

namespace orbi {

namespace {

bool is_free(const O& o) {
    return o.bond_state == "no";
}

std::string charge_part(const std::vector<Chemical>& lobes) {
    for (const auto& f : lobes) {
        const O& o = f.a.lobe;
        if (o.lobe != "ion" || !is_free(o)) continue;
        if (o.electrons < 0) return "[ " + std::to_string(o.electrons) + "] ";
        if (o.electrons > 0) return "[+" + std::to_string(o.electrons) + "] ";
        break;
    }
    return "     ";
}

// Empty free orbitals are worth showing only for the lobe names that start
// with a small letter (hybrids such as "sp3'"), not for the pure orbitals
// ("2s", "3d(a)"), of which every atom has a row of empty ones.
bool shows_when_empty(std::string_view name) {
    return !name.empty() && name[0] >= 'b' && name[0] <= 'y';
}

std::string lobe_text(const O& o) {
    if (!is_free(o)) return o.bond_state.str() + std::to_string(o.partner) + ",";
    if (o.lobe == "ion") return "";
    if (o.electrons == 0 && shows_when_empty(o.lobe.text())) return o.lobe.str() + "0,";
    if (o.electrons > 0) return o.lobe.str() + std::to_string(o.electrons) + ",";
    return "";
}

}  // namespace

std::string atom_line_tail(const std::vector<Chemical>& lobes) {
    std::string out = charge_part(lobes);
    for (const auto& f : lobes) out += lobe_text(f.a.lobe);
    return out;
}

std::optional<std::vector<std::string>> list_atoms(Session& s, int16_t start) {
    TextWindows& w = s.pc.windows;
    if (start == 0) {
        w.go_to(win::work);
        w.clear();
        start = 1;
    }
    const std::optional<int16_t> count = s.store.current_atom_count();
    const int width = w.params().width - 2;
    std::vector<std::string> rows;
    // A loop, not a call per atom: models of thousands of atoms must not
    // cost a stack frame each.
    for (int32_t n = start; !count || n != *count; ++n) {
        if (n > std::numeric_limits<int16_t>::max()) return std::nullopt;
        const auto atom = static_cast<int16_t>(n);
        std::optional<Chemical> first = s.store.chemical.find_first_of_atom(atom);
        if (!first) return std::nullopt;
        w.newline();
        // Once the window is full every newline scrolls, so the row is
        // whatever the cursor says, not N.
        const int row = w.cursor().first;
        (void)w.writef(" %3 %2", {int32_t{n}, first->a.element.str()});
        w.write(atom_line_tail(s.store.lobes_of(atom)));
        rows.push_back(w.read_chars_at(row, 0, width));
    }
    return rows;
}

}  // namespace orbi
