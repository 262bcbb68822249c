#include "render/drawing.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>
#include <utility>

#include "chemistry/colour_pair.h"
#include "geometry/view.h"
#include "render/cross.h"
#include "render/scene.h"
#include "ui/bars.h"
#include "ui/screen_layout.h"

namespace orbi {
namespace {

int16_t options(const Session& s) {
    return s.store.current_option_bits().value_or(0);
}

std::string trimmed_symbol(std::string_view sym) {
    while (!sym.empty() && sym.back() == ' ') sym.remove_suffix(1);
    return std::string(sym);
}

// What a pass reads once instead of per atom.
struct PassView {
    std::string face_name;
    int16_t opts = 0;
    int max_colour = 0;

    explicit PassView(Session& s)
        : face_name(s.store.current_face().value_or(Symbol{}).text()),
          opts(options(s)),
          max_colour(s.pc.graphics.max_colour()) {}
};

// Inlined into the pass, where the mode's tests are the same for every atom.
[[gnu::always_inline]] inline void draw_scene_atom(Session& s, const PassView& v, const SceneAtom& a,
                                                   std::string_view symbol) {
    Graphics& g = s.pc.graphics;
    if (v.opts & k_option_number_atoms) {
        // Below 16 colours the number takes the colour its ellipse would
        // have, so it never falls on the background colour.
        g.set_colour(a.value);
        g.set_text_justify(1, 1);
        g.out_text_xy(a.at.x, a.at.y, std::to_string(a.atom));
        g.set_colour(1);
        return;
    }
    g.set_fill_style(1, a.value);
    g.fill_ellipse_plain(a.at.x, a.at.y, a.radius.x, a.radius.y);
    if (v.max_colour < 5) {
        g.set_colour(0);
        g.set_text_justify(1, 1);
        g.out_text_xy(a.at.x, a.at.y, trimmed_symbol(symbol));
        g.set_colour(1);
    }
}

}  // namespace

void draw_grid(Session& s) {
    Graphics& g = s.pc.graphics;
    const double mx = g.max_x(), my = g.max_y();
    g.set_line_style(LineStyle::dotted, 0xCCCC, 1);
    const int16_t y_top = round16(5860 * my / 32000), y_bottom = round16(26140 * my / 32000);
    for (int t = 3000; t <= 29000; t += 2600) {
        int16_t x = round16((t - 200) * mx / 32000);
        g.line(x, y_top, x, y_bottom);
    }
    const int16_t x_left = round16(2800 * mx / 32000), x_right = round16(28800 * mx / 32000);
    for (int t = 5860; t <= 26140; t += 3380) {
        int16_t y = round16(t * my / 32000);
        g.line(x_left, y, x_right, y);
    }
    g.set_line_style(LineStyle::solid, 0, 1);
}

const Scene& draw_model(Session& s) {
    Pc& pc = s.pc;
    TextWindows& w = pc.windows;
    Graphics& g = pc.graphics;
    w.go_to(win::work);
    thread_local const Scene k_nothing;
    if (s.store.atomlocation.empty()) return k_nothing;

    g.set_colour(g.max_colour());
    g.set_text_justify(0, 2);
    g.out_text_xy(50, 28, std::string(s.store.current_chemical_name().value_or(Symbol{}).text()));

    // The scene is kept from pass to pass, so that a pass does not start on
    // fresh pages.
    struct Scratch {
        Scene scene;
        std::vector<std::string_view> symbols;
    };
    thread_local Scratch scratch;
    Scene& scene = scratch.scene;
    std::vector<std::string_view>& symbols = scratch.symbols;
    symbols.clear();
    const PassView view(s);
    scene.begin(s.store, SceneScreen{g.max_x(), g.max_y(), view.max_colour});
    // An atom's symbol is its first orbital's element, read in place (the
    // pass changes no chemical fact). The few-colour modes write it into
    // every ellipse, so it is looked up for all atoms, in list order, which
    // is far kinder to the cache than depth order; otherwise only the
    // symbol column needs it, for the last atoms drawn.
    constexpr std::string_view k_no_symbol = "  ";
    auto symbol_of = [&](int16_t atom) {
        const Chemical* first = s.store.chemical.first_of_atom(atom);
        return first ? first->a.element.text() : k_no_symbol;
    };
    const bool symbol_in_ellipse = view.max_colour < 5;
    // Nothing below reads the marks, so the list is marked and restored at
    // once (it ends reversed, as the marking loops leave it).
    s.store.mark_and_restore([&](const AtomLocation& loc) {
        if (symbol_in_ellipse) symbols.push_back(symbol_of(loc.atom));
        scene.add(loc);
    });
    scene.finish();
    const std::vector<SceneAtom>& drawn = scene.atoms();

    // Every symbol fills a row of the two-column window 4, so with more atoms
    // than rows the early ones scroll out again before anything shows them;
    // those writes are skipped (the window ends up the same).
    w.go_to(win::symbols);
    const bool fresh_column = w.cursor() == std::make_pair(0, 0);
    const size_t rows = static_cast<size_t>(w.inner_height());
    const size_t first_shown = fresh_column && drawn.size() > rows ? drawn.size() - rows : 0;
    w.go_to(win::work);

    const bool cga_text = pc.bios_video_mode() == 4;
    const size_t count = drawn.size();
    const SceneAtom* const in_order = drawn.data();
    for (size_t i = 0; i < count; ++i) {
        const SceneAtom& at = in_order[i];
        const std::string_view symbol = symbol_in_ellipse  ? symbols[static_cast<size_t>(at.taken)]
                                        : i >= first_shown ? symbol_of(at.atom)
                                                           : k_no_symbol;
        if (i >= first_shown) {
            w.go_to(win::symbols);
            w.set_attribute(static_cast<uint8_t>(cga_text ? 3 : at.colour));
            std::string two(symbol.substr(0, 2));
            two.resize(2, ' ');
            w.write(two);
            w.set_attribute(15);
            w.go_to(win::work);
        }
        draw_scene_atom(s, view, at, symbol);
    }
    if (view.opts & k_option_grid) draw_grid(s);

    const int mode = pc.bios_video_mode();
    if (mode != 4 && mode != 7 && text_screen_active(pc)) {
        // The label fills the window exactly, so the next pass would start
        // below it and scroll; clearing first keeps it on its two rows.
        w.go_to(win::axis_label);
        w.clear();
        w.write(axis_label(view.face_name));
    }
    w.go_to(win::work);
    return scene;
}

void draw_bond_line(Session& s, int16_t x1, int16_t y1, int16_t z1, int16_t x2, int16_t y2, int16_t z2) {
    auto a = view_transform(s.store, Point3{x1, y1, z1});
    auto b = view_transform(s.store, Point3{x2, y2, z2});
    if (!a || !b) return;
    Graphics& g = s.pc.graphics;
    const bool expand = expand_view_on(s.store);
    Placed pa = place(expand, a->x, a->y, 1), pb = place(expand, b->x, b->y, 1);
    Pixel sa = screen_point(g.max_x(), g.max_y(), pa.u, pa.v);
    Pixel sb = screen_point(g.max_x(), g.max_y(), pb.u, pb.v);
    g.line(sa.x, sa.y, sb.x, sb.y);
}

void draw_bonds(Session& s) {
    Graphics& g = s.pc.graphics;
    const int16_t opts = options(s);
    if (g.max_colour() <= 5 || (opts & k_option_number_atoms) || !(opts & k_option_bond_lines)) return;
    s.pc.windows.go_to(win::work);
    g.set_colour(g.max_colour());

    auto line_between = [&](int16_t n, int16_t p) {
        auto a = s.store.location_of(n), b = s.store.location_of(p);
        if (!a || !b) return;
        draw_bond_line(s, a->l.x, a->l.y, a->l.z, b->l.x, b->l.y, b->l.z);
    };
    const std::vector<Chemical> lobes = s.store.chemical.all();
    g.set_line_style(LineStyle::solid, 0, 1);
    for (const auto& c : lobes)
        if (c.a.lobe.partner != 0) line_between(c.a.atom, c.a.lobe.partner);

    // A bond is thick when its atom has lobes of at least two names with
    // that partner. One pass notes, per (atom, partner), the first name and
    // whether another name follows; that answers every lobe at once, where
    // searching the atom's lobes for each lobe would be quadratic.
    struct Names {
        const Symbol* first;
        bool several;
    };
    std::unordered_map<uint32_t, Names> names;
    auto pair_key = [](const Chemical& c) {
        return (uint32_t{static_cast<uint16_t>(c.a.atom)} << 16) | static_cast<uint16_t>(c.a.lobe.partner);
    };
    for (const auto& c : lobes) {
        if (c.a.lobe.partner == 0) continue;
        auto [it, fresh] = names.try_emplace(pair_key(c), Names{&c.a.lobe.lobe, false});
        if (!fresh && !it->second.several && *it->second.first != c.a.lobe.lobe) it->second.several = true;
    }
    g.set_line_style(LineStyle::solid, 0, 3);
    for (const auto& c : lobes)
        if (c.a.lobe.partner != 0 && names.at(pair_key(c)).several) line_between(c.a.atom, c.a.lobe.partner);
    g.set_line_style(LineStyle::solid, 0, 1);
}

void draw_atom_marker(Session& s, int16_t x, int16_t y, int16_t z, double radius, int colour) {
    auto o = view_transform(s.store, Point3{x, y, z});
    if (!o) return;
    int16_t d = round16(1600 * radius);
    Placed p = place(expand_view_on(s.store), o->x, o->y, d);
    draw_cross(s, p.u, p.v, p.radius, colour);
}

}  // namespace orbi
