#include "tool/worksheet_drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "chemistry/colour_pair.h"
#include "files/chemical_file.h"
#include "geometry/view.h"
#include "platform/fonts.h"
#include "render/drawing.h"
#include "tool/drawing_order.h"
#include "tool/model_view.h"

namespace orbi::tool {
namespace {

constexpr Rgb k_paper{0xFF, 0xFF, 0xFF};
constexpr Rgb k_ink{0x1C, 0x1C, 0x1C};

// A colour of the screen made to read on white paper: greys and white go
// black, other colours keep their hue at half the brightness.
Rgb on_paper(Rgb c) {
    if (c.r == c.g && c.g == c.b) return c.r >= 0x80 ? k_ink : c;
    return Rgb{static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2), static_cast<uint8_t>(c.b / 2)};
}

Rgb mix(Rgb under, Rgb over, double alpha) {
    alpha = std::clamp(alpha, 0.0, 1.0);
    auto one = [&](uint8_t u, uint8_t o) { return static_cast<uint8_t>(std::lround(u + (o - u) * alpha)); };
    return Rgb{one(under.r, over.r), one(under.g, over.g), one(under.b, over.b)};
}

// A picture being drawn at k times the screen's size. Coordinates are
// those of the large picture, in pixels, pixel centres at half-integers.
class Canvas {
public:
    Canvas(Image& img, int scale) : img_(img), k_(scale) {}
    int scale() const { return k_; }

    void blend(int x, int y, Rgb c, double alpha) {
        if (x < 0 || y < 0 || x >= img_.width || y >= img_.height || alpha <= 0) return;
        Rgb& p =
            img_.pixels[static_cast<size_t>(y) * static_cast<size_t>(img_.width) + static_cast<size_t>(x)];
        p = mix(p, c, alpha);
    }

    // What the builder's fill of an ellipse with half-axes (a, b) covers,
    // each of its pixels `s` wide, about (cx, cy): the ellipse grown by half
    // a pixel along each axis. Edges smoothed over a pixel; `outline` wide of
    // it (0 for none) in `line`.
    void ellipse(double cx, double cy, double a, double b, double s, Rgb fill, double outline, Rgb line) {
        a = std::max(a, 1e-3);
        b = std::max(b, 1e-3);
        const double h = s / 2;
        const int x0 = static_cast<int>(std::floor(cx - a - h - 1)),
                  x1 = static_cast<int>(std::ceil(cx + a + h + 1));
        const int y0 = static_cast<int>(std::floor(cy - b - h - 1)),
                  y1 = static_cast<int>(std::ceil(cy + b + h + 1));
        for (int y = std::max(y0, 0); y <= std::min(y1, img_.height - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, img_.width - 1); ++x) {
                const double dx = std::max(std::abs(x + 0.5 - cx) - h, 0.0);
                const double dy = std::max(std::abs(y + 0.5 - cy) - h, 0.0);
                const double q = std::hypot(dx / a, dy / b);
                // Distance to the edge, negative inside: the level q = 1 over
                // the length of q's gradient.
                const double grad = std::hypot(dx / (a * a), dy / (b * b));
                const double d = q < 1e-9 ? -std::min(a, b) - h : (q - 1) * q / grad;
                if (d >= 0.5) continue;
                const Rgb c = outline > 0 ? mix(line, fill, -(d + outline) + 0.5) : fill;
                blend(x, y, c, 0.5 - d);
            }
    }

    // A line of `width` pixels from (x1, y1) to (x2, y2), square ends cut
    // off at the ends.
    void line(double x1, double y1, double x2, double y2, double width, Rgb c) {
        const double half = width / 2;
        const int xa = static_cast<int>(std::floor(std::min(x1, x2) - half - 1));
        const int xb = static_cast<int>(std::ceil(std::max(x1, x2) + half + 1));
        const int ya = static_cast<int>(std::floor(std::min(y1, y2) - half - 1));
        const int yb = static_cast<int>(std::ceil(std::max(y1, y2) + half + 1));
        const double vx = x2 - x1, vy = y2 - y1, len2 = vx * vx + vy * vy;
        for (int y = std::max(ya, 0); y <= std::min(yb, img_.height - 1); ++y)
            for (int x = std::max(xa, 0); x <= std::min(xb, img_.width - 1); ++x) {
                const double px = x + 0.5 - x1, py = y + 0.5 - y1;
                const double t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0, 1.0) : 0.0;
                const double d = std::hypot(px - t * vx, py - t * vy);
                blend(x, y, c, half + 0.5 - d);
            }
    }

    // Text in the PC's 8 x 8 font, each font pixel a k x k block, with a
    // ring of `halo` one font pixel wide around every stroke.
    void text(int left, int top, const std::string& cp437, Rgb ink, Rgb halo) {
        const Font& f = font_8x8();
        const int w = 8 * static_cast<int>(cp437.size());
        auto set = [&](int fx, int fy) {
            if (fx < 0 || fy < 0 || fx >= w || fy >= 8) return false;
            return (f.glyph(static_cast<uint8_t>(cp437[static_cast<size_t>(fx / 8)]))[fy] &
                    (0x80 >> (fx % 8))) != 0;
        };
        for (int fy = -1; fy <= 8; ++fy)
            for (int fx = -1; fx <= w; ++fx) {
                bool near = false;
                for (int ny = -1; ny <= 1 && !near; ++ny)
                    for (int nx = -1; nx <= 1 && !near; ++nx) near = set(fx + nx, fy + ny);
                if (!near) continue;
                const Rgb c = set(fx, fy) ? ink : halo;
                for (int y = 0; y < k_; ++y)
                    for (int x = 0; x < k_; ++x) blend(left + fx * k_ + x, top + fy * k_ + y, c, 1);
            }
    }

private:
    Image& img_;
    int k_;
};

// An atom as the builder's last drawing pass puts it on the screen.
struct DrawnAtom {
    int16_t number = 0;
    Pixel at, radius;
    int value = 0;  // the pixel value its ellipse is filled with
};

std::string trimmed(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// The atoms in the order the View picture draws them, farthest first.
std::vector<DrawnAtom> drawn_atoms(const FactStore& store, int width, int height, int max_colour) {
    std::vector<DrawnAtom> out;
    const std::vector<AtomLocation> order = last_drawing_order(store);
    if (order.empty()) return out;
    const auto face = face_of(store.current_face().value_or(Symbol{}).text());
    const int16_t opts = store.current_option_bits().value_or(0);
    const bool expand = (opts & k_option_expand_view) != 0;
    const bool colour_scale = (opts & k_option_colour_scale) != 0;
    const ScreenScale screen(width - 1, height - 1);
    for (const AtomLocation& loc : order) {
        const Point3 o = view_transform(*face, Point3{loc.l.x, loc.l.y, loc.l.z});
        const Placed p = place(expand, o.x, o.y, round16(2000 * loc.l.radius));
        const int colour = drawing_colour(loc.l.colour, colour_scale);
        const int value = max_colour < 3 ? 1 : max_colour < 5 ? (colour % 3) + 1 : colour;
        out.push_back(DrawnAtom{loc.atom, screen.point(p.u, p.v), screen.radius(p.radius), value});
    }
    return out;
}

struct Box {
    int left, top, right, bottom;  // right and bottom outside
    bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// Boxes on the picture, found by the cells of a coarse grid they touch, so
// a label looks only at what lies near it.
class BoxGrid {
public:
    BoxGrid(int width, int height, int cell)
        : cell_(cell),
          cols_(width / cell + 1),
          rows_(height / cell + 1),
          cells_(static_cast<size_t>(cols_) * static_cast<size_t>(rows_)) {}
    void add(const Box& b, int id) {
        each_cell(b, [&](std::vector<int>& c) { c.push_back(id); });
    }
    // Each id whose box shares a cell with `b`, maybe more than once.
    template <class Visit>
    void near(const Box& b, Visit&& visit) const {
        const_cast<BoxGrid*>(this)->each_cell(b, [&](const std::vector<int>& c) {
            for (int id : c) visit(id);
        });
    }

private:
    template <class Each>
    void each_cell(const Box& b, Each&& each) {
        const int c0 = std::clamp(b.left / cell_, 0, cols_ - 1),
                  c1 = std::clamp((b.right - 1) / cell_, 0, cols_ - 1);
        const int r0 = std::clamp(b.top / cell_, 0, rows_ - 1),
                  r1 = std::clamp((b.bottom - 1) / cell_, 0, rows_ - 1);
        if (b.right <= 0 || b.bottom <= 0) return;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                each(cells_[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c)]);
    }
    int cell_, cols_, rows_;
    std::vector<std::vector<int>> cells_;
};

// Labels beside their atoms. An atom that one drawn in front of it hides
// whole gets none. Of eight places around the atom, tried from the one
// pointing away from the middle of the model, a label takes the first that
// lies on the picture and covers no label placed before it and no other
// atom; failing that, the one that covers the fewest.
void draw_labels(Canvas& canvas, int width, int height, const std::vector<DrawnAtom>& atoms,
                 const FactStore& store, bool numbers, Rgb ink, Rgb halo) {
    const int k = canvas.scale();
    struct Disc {
        double cx, cy, rx, ry;
        // The middle part of the ellipse: a label may touch its rim.
        Box core() const {
            return Box{static_cast<int>(cx - 0.8 * rx), static_cast<int>(cy - 0.8 * ry),
                       static_cast<int>(cx + 0.8 * rx) + 1, static_cast<int>(cy + 0.8 * ry) + 1};
        }
    };
    std::vector<Disc> discs;
    BoxGrid atom_grid(width, height, 32 * k);
    for (size_t i = 0; i < atoms.size(); ++i) {
        const DrawnAtom& a = atoms[i];
        const Disc d{(a.at.x + 0.5) * k, (a.at.y + 0.5) * k, (a.radius.x + 0.5) * k, (a.radius.y + 0.5) * k};
        discs.push_back(d);
        atom_grid.add(d.core(), static_cast<int>(i));
    }
    auto hidden = [&](size_t i) {
        const Disc& d = discs[i];
        const Box centre{static_cast<int>(d.cx), static_cast<int>(d.cy), static_cast<int>(d.cx) + 1,
                         static_cast<int>(d.cy) + 1};
        bool covered = false;
        atom_grid.near(centre, [&](int j) {
            const Disc& f = discs[static_cast<size_t>(j)];
            if (static_cast<size_t>(j) <= i || covered || f.rx <= 0 || f.ry <= 0) return;
            // In the front ellipse's own units: every point of the hidden
            // one (a circle there as both have the screen's aspect) inside.
            const double dx = (d.cx - f.cx) / f.rx, dy = (d.cy - f.cy) / f.ry;
            covered = std::hypot(dx, dy) + std::max(d.rx / f.rx, d.ry / f.ry) <= 1.0;
        });
        return covered;
    };
    std::vector<size_t> shown;
    double mx = 0, my = 0;
    for (size_t i = 0; i < atoms.size(); ++i)
        if (!hidden(i)) {
            shown.push_back(i);
            mx += discs[i].cx;
            my += discs[i].cy;
        }
    if (shown.empty()) return;
    mx /= static_cast<double>(shown.size());
    my /= static_cast<double>(shown.size());
    std::stable_sort(shown.begin(), shown.end(),
                     [&](size_t a, size_t b) { return atoms[a].number < atoms[b].number; });

    std::vector<Box> placed;
    BoxGrid label_grid(width, height, 32 * k);
    for (size_t i : shown) {
        const DrawnAtom& a = atoms[i];
        const Chemical* first = store.chemical.first_of_atom(a.number);
        std::string text = first ? trimmed(first->a.element.text()) : std::string();
        if (numbers) text += std::to_string(a.number);
        if (text.empty()) continue;
        const Disc& d = discs[i];
        const int w = 8 * k * static_cast<int>(text.size()), h = 8 * k, gap = 2 * k;
        // The places by direction: right, up-right, up, ... (screen y down).
        struct Spot {
            double angle, x, y;
        };
        const double dx = d.rx * 0.71, dy = d.ry * 0.71;
        const double pi = std::acos(-1.0);
        std::vector<Spot> spots = {
            {0, d.cx + d.rx + gap, d.cy - h / 2.0},          {pi / 4, d.cx + dx + gap, d.cy - dy - h},
            {pi / 2, d.cx - w / 2.0, d.cy - d.ry - gap - h}, {3 * pi / 4, d.cx - dx - gap - w, d.cy - dy - h},
            {pi, d.cx - d.rx - gap - w, d.cy - h / 2.0},     {-3 * pi / 4, d.cx - dx - gap - w, d.cy + dy},
            {-pi / 2, d.cx - w / 2.0, d.cy + d.ry + gap},    {-pi / 4, d.cx + dx + gap, d.cy + dy},
        };
        const double ox = d.cx - mx, oy = my - d.cy;
        const double away = std::hypot(ox, oy) > 0.5 ? std::atan2(oy, ox) : pi / 4;
        auto off = [&](const Spot& s) {
            const double t = std::fmod(std::abs(s.angle - away), 2 * pi);
            return std::min(t, 2 * pi - t);
        };
        std::stable_sort(spots.begin(), spots.end(),
                         [&](const Spot& p, const Spot& q) { return off(p) < off(q) - 1e-9; });

        std::optional<Box> best;
        double best_cost = 0;
        for (const Spot& s : spots) {
            const int x = static_cast<int>(std::lround(s.x)), y = static_cast<int>(std::lround(s.y));
            const Box b{x, y, x + w, y + h};
            double cost = 0;
            if (b.left < k || b.top < k || b.right > width - k || b.bottom > height - k) cost += 1e6;
            const Box wide{b.left - k, b.top - k, b.right + k, b.bottom + k};
            std::vector<int> seen;
            label_grid.near(wide, [&](int j) {
                if (placed[static_cast<size_t>(j)].overlaps(wide)) seen.push_back(j);
            });
            std::sort(seen.begin(), seen.end());
            cost += 1000.0 * static_cast<double>(std::unique(seen.begin(), seen.end()) - seen.begin());
            seen.clear();
            atom_grid.near(b, [&](int j) {
                if (static_cast<size_t>(j) == i) return;
                if (discs[static_cast<size_t>(j)].core().overlaps(b)) seen.push_back(j);
            });
            std::sort(seen.begin(), seen.end());
            cost += static_cast<double>(std::unique(seen.begin(), seen.end()) - seen.begin());
            if (!best || cost < best_cost) {
                best = b;
                best_cost = cost;
            }
            if (cost == 0) break;
        }
        label_grid.add(*best, static_cast<int>(placed.size()));
        placed.push_back(*best);
        canvas.text(best->left, best->top, text, ink, halo);
    }
}

}  // namespace

Result<Image> worksheet_drawing(FactStore&& file, const PictureOptions& options,
                                const WorksheetStyle& style) {
    if (style.scale < 1 || style.scale > 16) return Error{"The scale must be a whole number from 1 to 16."};
    if (style.scale == 1 && !style.white && !style.labels) return model_picture(std::move(file), options);

    // The model as the picture's drawing reads it.
    FactStore store;
    store.put_start_facts();
    {
        FactStore copy = file;
        if (options.face) copy.set_face(Symbol{*options.face});
        if (options.option_bits) copy.set_grid(*options.option_bits);
        load_into(store, std::move(copy));
    }
    const int16_t opts = store.current_option_bits().value_or(0);

    // The screen without the model: every atom a point, no bond lines.
    PictureOptions frame_options = options;
    frame_options.option_bits = static_cast<int16_t>(opts & ~k_option_bond_lines);
    {
        std::vector<AtomLocation> points = file.atomlocation.all();
        file.atomlocation.remove_all();
        for (auto loc : points) {
            loc.l.radius = 0;
            file.atomlocation.append(loc);
        }
    }
    auto frame = indexed_model_picture(std::move(file), frame_options);
    if (!frame) return frame.error();

    const int k = style.scale;
    const Rgb background = style.white ? k_paper : frame->colours[0];
    auto shown = [&](int value) {
        const Rgb c = frame->colours[static_cast<size_t>(value & 15)];
        return style.white ? (value == 0 ? k_paper : on_paper(c)) : c;
    };
    Image img;
    img.width = frame->width * k;
    img.height = frame->height * k;
    img.pixels.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.pixels[static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)] =
                shown(frame->values[static_cast<size_t>(y / k) * static_cast<size_t>(frame->width) +
                                    static_cast<size_t>(x / k)]);

    Canvas canvas(img, k);
    const std::vector<DrawnAtom> atoms = drawn_atoms(store, frame->width, frame->height, frame->max_colour);
    const bool numbered = (opts & k_option_number_atoms) != 0;
    const Rgb ink = style.white ? k_ink : frame->colours[static_cast<size_t>(frame->max_colour)];
    // The atom colours stay as they are on paper too: only their outline
    // is added, so a white hydrogen still shows.
    if (!numbered) {
        const double outline = style.white ? 0.8 * k + 0.4 : 0;
        for (const auto& a : atoms) {
            const Rgb fill = frame->colours[static_cast<size_t>(a.value)];
            const double cx = (a.at.x + 0.5) * k, cy = (a.at.y + 0.5) * k;
            canvas.ellipse(cx, cy, a.radius.x * k, a.radius.y * k, k, fill, outline, k_ink);
            if (frame->max_colour < 5) {
                // The few-colour modes write the symbol into the ellipse
                // in colour 0.
                const Chemical* first = store.chemical.first_of_atom(a.number);
                const std::string sym = first ? trimmed(first->a.element.text()) : std::string();
                canvas.text(static_cast<int>(std::lround(cx)) - 4 * k * static_cast<int>(sym.size()),
                            static_cast<int>(std::lround(cy)) - 4 * k, sym,
                            style.white ? k_ink : frame->colours[0], fill);
            }
        }
    }
    if (frame->max_colour > 5 && !numbered && (opts & k_option_bond_lines)) {
        const auto face = face_of(store.current_face().value_or(Symbol{}).text());
        const bool expand = (opts & k_option_expand_view) != 0;
        const ScreenScale screen(frame->width - 1, frame->height - 1);
        auto centre = [&](int16_t atom) -> std::optional<std::pair<double, double>> {
            const auto loc = store.location_of(atom);
            if (!loc || !face) return std::nullopt;
            const Point3 o = view_transform(*face, Point3{loc->l.x, loc->l.y, loc->l.z});
            const Placed p = place(expand, o.x, o.y, 1);
            const Pixel s = screen.point(p.u, p.v);
            return std::make_pair((s.x + 0.5) * k, (s.y + 0.5) * k);
        };
        const ModelView m = model_view(store);
        auto bond_line = [&](int16_t a, int16_t b, int thickness) {
            const auto p = centre(a), q = centre(b);
            if (p && q) canvas.line(p->first, p->second, q->first, q->second, thickness * k, ink);
        };
        // Thick where a pair of atoms shares lobes of two kinds (sigma and
        // pi), as the builder draws them.
        for (const auto& b : m.bonds) bond_line(b.a, b.b, b.sigma > 0 && b.pi > 0 ? 3 : 1);
        for (const auto& p : m.ionic) bond_line(p.a, p.b, 1);
    }
    if (style.labels)
        draw_labels(canvas, img.width, img.height, atoms, store, style.numbers, ink, background);
    return img;
}

}  // namespace orbi::tool
