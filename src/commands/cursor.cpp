/*
 * Moves a point with the arrow keys in screen coordinates and maps it back into the model when
 * Enter is pressed.
 */
#include "commands/cursor.h"

#include "common/int16.h"
#include "render/cross.h"
#include "ui/bars.h"
#include "ui/keys.h"

namespace orbi {

std::optional<Point3> move_cursor(Session& s, KeyValue key, Point3 p, int16_t size) {
    show_prompt(s, "Move Cursor");
    auto o = view_transform(s.store, p);
    if (!o) return std::nullopt;
    const bool expand = expand_view_on(s.store);
    Placed pl = place(expand, o->x, o->y, size);
    // u and v are placed screen units, and wrap16 keeps each 200-unit step within 16 bits.
    int16_t u = pl.u, v = pl.v;
    for (;;) {
        switch (key.tag) {
            case KeyTag::cr: {
                auto [o1, o2] = unplace(expand, u, v);
                // Depth is kept from the transformed point, so the result moves only in the screen
                // plane.
                return view_inverse(s.store, Point3{o1, o2, o->z});
            }
            case KeyTag::right: u = wrap16(u + 200); break;
            case KeyTag::left: u = wrap16(u - 200); break;
            case KeyTag::up: v = wrap16(v + 200); break;
            case KeyTag::down: v = wrap16(v - 200); break;
            default: return std::nullopt;
        }
        draw_cross(s, u, v, pl.radius, 3);
        key = read_key(s);
    }
}

}  // namespace orbi
