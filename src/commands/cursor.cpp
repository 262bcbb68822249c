#include "commands/cursor.h"

#include "common/int16.h"
#include "ui/bars.h"
#include "ui/keys.h"

namespace orbi {

void draw_cross(Session& s, int16_t u, int16_t v, int16_t d, int colour) {
    Graphics& g = s.pc.graphics;
    const double mx = g.max_x(), my = g.max_y();
    // The sums are 16-bit like the model's coordinates; the scaling is real.
    int16_t xa = round16(wrap16(u + d + 1200) * mx / 32000);
    int16_t xb = round16(wrap16(u - d + 1200) * mx / 32000);
    int16_t ya = round16(my - wrap16(v - d - 1500) * my / 24000);
    int16_t yb = round16(my - wrap16(v + d - 1500) * my / 24000);
    g.set_colour(colour);
    g.line(xa, ya, xb, yb);
    g.line(xa, yb, xb, ya);
    g.set_colour(1);
}

std::optional<Point3> move_cursor(Session& s, KeyValue key, Point3 p, int16_t size) {
    show_prompt(s, "Move Cursor");
    auto o = view_transform(s.store, p);
    if (!o) return std::nullopt;
    const bool expand = expand_view_on(s.store);
    Placed pl = place(expand, o->x, o->y, size);
    int16_t u = pl.u, v = pl.v;
    for (;;) {
        switch (key.tag) {
            case KeyTag::cr: {
                auto [o1, o2] = unplace(expand, u, v);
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
