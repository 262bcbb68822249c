#include "commands/select_atom.h"

#include "render/drawing.h"
#include "ui/bars.h"
#include "ui/keys.h"

namespace orbi {
namespace {

// Draws the cross over `atom` in `colour`; false when it has no position.
bool cross(Session& s, int32_t atom, int colour) {
    if (atom < INT16_MIN || atom > INT16_MAX) return false;
    const auto at = s.store.location_of(static_cast<int16_t>(atom));
    if (!at) return false;
    draw_atom_marker(s, at->l.x, at->l.y, at->l.z, at->l.radius, colour);
    return true;
}

bool placed(const Session& s, int32_t atom) {
    return atom >= INT16_MIN && atom <= INT16_MAX &&
           s.store.location_of(static_cast<int16_t>(atom)).has_value();
}

}  // namespace

std::optional<SelectedAtom> select_atom(Session& s, const std::string& prompt) {
    KeyValue key = KeyValue::of(KeyTag::space);
    int32_t current = 0;
    for (;;) {
        const bool space = key.tag == KeyTag::space;
        if (space && current == 0 && placed(s, 1)) {
            show_prompt(s, prompt);
            cross(s, 1, 15);
            key = read_key(s);
            current = 1;
            continue;
        }
        if (space && placed(s, current) && placed(s, current + 1)) {
            cross(s, current, 0);
            cross(s, current + 1, 15);
            key = read_key(s);
            ++current;
            continue;
        }
        if (space && current != 0 && !placed(s, current + 1) && cross(s, current - 1, 0)) {
            // The current atom was unmarked when it was reached, so this
            // cross falls on one no longer marked; it stays until a redraw.
            current = 0;
            continue;
        }
        if (key.tag == KeyTag::esc) return SelectedAtom{};
        show_prompt(s, "");
        const auto at =
            placed(s, current) ? s.store.location_of(static_cast<int16_t>(current)) : std::nullopt;
        if (!at) return std::nullopt;
        return SelectedAtom{at->atom, at->l.x, at->l.y, at->l.z, at->l.radius};
    }
}

}  // namespace orbi
