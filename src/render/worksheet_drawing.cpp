#include "render/worksheet_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "chemistry/colour_pair.h"
#include "files/chemical_file.h"
#include "geometry/view.h"
#include "machine/fonts.h"
#include "render/scene.h"
#include "render/label_font.h"
#include "analysis/model_view.h"
#include "render/worksheet_labels.h"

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
        p = alpha >= 1 ? c : mix(p, c, alpha);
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
        auto edge_pixel = [&](int x, int y) {
            const double dx = std::max(std::abs(x + 0.5 - cx) - h, 0.0);
            const double dy = std::max(std::abs(y + 0.5 - cy) - h, 0.0);
            const double q = std::hypot(dx / a, dy / b);
            // Distance to the edge, negative inside: the level q = 1 over
            // the length of q's gradient.
            const double grad = std::hypot(dx / (a * a), dy / (b * b));
            const double d = q < 1e-9 ? -std::min(a, b) - h : (q - 1) * q / grad;
            if (d >= 0.5) return;
            const Rgb c = outline > 0 ? mix(line, fill, -(d + outline) + 0.5) : fill;
            blend(x, y, c, 0.5 - d);
        };
        // Most pixels of a large ellipse lie well inside it or well outside,
        // where the distance above only says "the fill, unmixed" or
        // "nothing": that part of each row is found at once, and only the
        // band along the edge is worked out pixel by pixel. Since the
        // gradient is at most q / min(a, b), |d| >= |q - 1| min(a, b): inside
        // q <= t_in, d <= -(outline + 0.5) (the fill at full strength);
        // outside q >= t_out, d >= 0.5. Both keep a margin (at least 1/2000
        // of a pixel) far above the reals' rounding.
        const double m = std::min(a, b);
        const double t_in = 1 - (outline + 0.5 + 1e-3) / m, t_out = 1 + (0.5 + 1e-3) / m;
        const int left = std::max(x0, 0), right = std::min(x1, img_.width - 1);
        for (int y = std::max(y0, 0); y <= std::min(y1, img_.height - 1); ++y) {
            const double v = std::max(std::abs(y + 0.5 - cy) - h, 0.0) / b;
            if (v >= t_out) continue;
            const double reach = h + a * std::sqrt(t_out * t_out - v * v);
            const int lo = std::max(left, static_cast<int>(std::floor(cx - reach - 0.5)));
            const int hi = std::min(right, static_cast<int>(std::ceil(cx + reach - 0.5)));
            int in_lo = hi + 1, in_hi = hi;  // empty unless the row has an inside
            if (t_in > 0 && v < t_in) {
                const double r = h + a * std::sqrt(t_in * t_in - v * v);
                in_lo = std::max(lo, static_cast<int>(std::ceil(cx - r - 0.5)));
                in_hi = std::min(hi, static_cast<int>(std::floor(cx + r - 0.5)));
                if (in_lo > in_hi) in_lo = hi + 1, in_hi = hi;
            }
            for (int x = lo; x < in_lo; ++x) edge_pixel(x, y);
            if (in_lo <= in_hi) {
                Rgb* row = &img_.pixels[static_cast<size_t>(y) * static_cast<size_t>(img_.width)];
                std::fill(row + in_lo, row + in_hi + 1, fill);
            }
            for (int x = std::max(in_hi + 1, in_lo); x <= hi; ++x) edge_pixel(x, y);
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

    // A label at 2x and larger: its halo, then its text, smooth
    // (render/label_font.h), the mask's top left corner at (left, top).
    void mask(int left, int top, const LabelMask& m, Rgb ink, Rgb halo) {
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x) {
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(m.width) + static_cast<size_t>(x);
                blend(left + x, top + y, halo, m.halo[at]);
                blend(left + x, top + y, ink, m.ink[at]);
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

// The atoms in the order the View picture draws them, farthest first: the
// scene of its last pass. `store` is the model as read, before the read's
// pass and View's; both are made on a copy, for the list order they leave.
std::vector<DrawnAtom> drawn_atoms(const FactStore& store, int width, int height, int max_colour) {
    std::vector<DrawnAtom> out;
    FactStore drawn = store;
    for (int pass = 0; pass < 2; ++pass) drawn.mark_and_restore([](const AtomLocation&) {});
    const Scene scene = last_scene(drawn, SceneScreen{width - 1, height - 1, max_colour});
    out.reserve(scene.atoms().size());
    for (const SceneAtom& a : scene.atoms()) out.push_back(DrawnAtom{a.atom, a.at, a.radius, a.value});
    return out;
}

// The smallest box holding both.
LabelBox joined(const LabelBox& a, const LabelBox& b) {
    if (a.right <= a.left) return b;
    return LabelBox{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
}

// The box of pixels a shape reaching from (x1, y1) to (x2, y2), and `reach`
// beyond, may touch.
LabelBox touched(double x1, double y1, double x2, double y2, double reach) {
    return LabelBox{static_cast<int>(std::floor(std::min(x1, x2) - reach)) - 1,
                    static_cast<int>(std::floor(std::min(y1, y2) - reach)) - 1,
                    static_cast<int>(std::ceil(std::max(x1, x2) + reach)) + 1,
                    static_cast<int>(std::ceil(std::max(y1, y2) + reach)) + 1};
}

// The box an atom's number takes as the builder writes it: 8 x 8 text
// centred on the atom, in the screen's pixels.
LabelBox number_box(Pixel at, int16_t number) {
    const int w = 8 * static_cast<int>(std::to_string(number).size());
    return LabelBox{at.x - w / 2 - 1, at.y - 5, at.x + w / 2 + 1, at.y + 5};
}

// A bond line as the builder draws it, in the large picture's pixels.
struct BondLine {
    double x1, y1, x2, y2;
    int thickness;
};

}  // namespace

struct WorksheetDrawing::State {
    Image img;
    int k = 1;
    bool finished = false;
    // What is left to draw, in this order: the atoms' ellipses (with their
    // symbols in the few-colour modes), the bond lines, the labels.
    std::vector<DrawnAtom> atoms;
    size_t atoms_drawn = 0;
    std::vector<std::string> symbols;  // by atoms' index, for the few-colour modes
    std::vector<BondLine> lines;
    size_t lines_drawn = 0;
    bool labels = false;
    std::vector<LabelAtom> label_atoms;  // until the placer takes them
    std::optional<LabelPlacer> placer;
    IndexedPicture frame;
    bool white = false, numbered = false;
    Rgb ink{}, halo{};
    std::vector<PlacedLabel> placed;
    // Cropped: what the model covers so far, then the picture's place.
    bool crop = false;
    LabelBox extent, window;
};

WorksheetDrawing::WorksheetDrawing(std::unique_ptr<State> state) : state_(std::move(state)) {}
WorksheetDrawing::~WorksheetDrawing() = default;
WorksheetDrawing::WorksheetDrawing(WorksheetDrawing&&) noexcept = default;
WorksheetDrawing& WorksheetDrawing::operator=(WorksheetDrawing&&) noexcept = default;

Result<WorksheetDrawing> WorksheetDrawing::start(FactStore&& file, const PictureOptions& options,
                                                 const WorksheetStyle& style) {
    if (style.scale < 1 || style.scale > 16) return Error{"The scale must be a whole number from 1 to 16."};
    auto state = std::make_unique<State>();
    if (style.scale == 1 && !style.white && !style.labels && !style.crop) {
        auto plain = model_picture(std::move(file), options);
        if (!plain) return plain.error();
        state->img = std::move(*plain);
        state->window = LabelBox{0, 0, state->img.width, state->img.height};
        state->finished = true;
        return WorksheetDrawing(std::move(state));
    }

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
    State& st = *state;
    st.frame = std::move(*frame);
    const IndexedPicture& f = st.frame;

    const int k = style.scale;
    st.k = k;
    st.white = style.white;
    const Rgb background = style.white ? k_paper : f.colours[0];
    auto shown = [&](int value) {
        const Rgb c = f.colours[static_cast<size_t>(value & 15)];
        return style.white ? (value == 0 ? k_paper : on_paper(c)) : c;
    };
    Image& img = st.img;
    img.width = f.width * k;
    img.height = f.height * k;
    img.pixels.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
    st.window = LabelBox{0, 0, img.width, img.height};
    st.crop = style.crop;
    st.atoms = drawn_atoms(store, f.width, f.height, f.max_colour);
    st.numbered = (opts & k_option_number_atoms) != 0;
    // Cropped, the screen is left out but for the numbers the builder
    // writes in place of the atoms.
    std::vector<bool> keep;
    if (st.crop) {
        keep.assign(f.values.size(), false);
        if (st.numbered)
            for (const DrawnAtom& a : st.atoms) {
                const LabelBox b = number_box(a.at, a.number);
                for (int y = std::max(b.top, 0); y < std::min(b.bottom, f.height); ++y)
                    for (int x = std::max(b.left, 0); x < std::min(b.right, f.width); ++x)
                        keep[static_cast<size_t>(y) * static_cast<size_t>(f.width) + static_cast<size_t>(x)] =
                            true;
                st.extent = joined(st.extent, LabelBox{b.left * k, b.top * k, b.right * k, b.bottom * k});
            }
    }
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const size_t at =
                static_cast<size_t>(y / k) * static_cast<size_t>(f.width) + static_cast<size_t>(x / k);
            img.pixels[static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)] =
                st.crop && !keep[at] ? background : shown(f.values[at]);
        }

    st.ink = style.white ? k_ink : f.colours[static_cast<size_t>(f.max_colour)];
    st.halo = background;
    auto symbol = [&](int16_t atom) {
        const Chemical* first = store.chemical.first_of_atom(atom);
        return first ? trimmed(first->a.element.text()) : std::string();
    };
    if (st.numbered) st.atoms_drawn = st.atoms.size();  // the builder draws numbers, not ellipses
    if (!st.numbered && f.max_colour < 5)
        for (const auto& a : st.atoms) st.symbols.push_back(symbol(a.number));
    if (f.max_colour > 5 && !st.numbered && (opts & k_option_bond_lines)) {
        const auto face = face_of(store.current_face().value_or(Symbol{}).text());
        const bool expand = (opts & k_option_expand_view) != 0;
        const ScreenScale screen(f.width - 1, f.height - 1);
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
            if (p && q) st.lines.push_back(BondLine{p->first, p->second, q->first, q->second, thickness});
        };
        // Thick where a pair of atoms shares lobes of two kinds (sigma and
        // pi), as the builder draws them.
        for (const auto& b : m.bonds) bond_line(b.a, b.b, b.sigma > 0 && b.pi > 0 ? 3 : 1);
        for (const auto& p : m.ionic) bond_line(p.a, p.b, 1);
    }
    if (style.labels) {
        st.labels = true;
        for (const DrawnAtom& a : st.atoms) {
            std::string text = symbol(a.number);
            if (style.numbers) text += std::to_string(a.number);
            st.label_atoms.push_back(LabelAtom{a.number, (a.at.x + 0.5) * k, (a.at.y + 0.5) * k,
                                               (a.radius.x + 0.5) * k, (a.radius.y + 0.5) * k,
                                               std::move(text)});
        }
    }
    return WorksheetDrawing(std::move(state));
}

// The part of the picture the model covers and a margin around it; where
// the margin reaches past the screen it is background.
void WorksheetDrawing::crop_to_model(State& st) {
    const int margin = 16 * st.k;
    const LabelBox w{st.extent.left - margin, st.extent.top - margin, st.extent.right + margin,
                     st.extent.bottom + margin};
    const Rgb background = st.halo;
    Image out;
    out.width = w.right - w.left;
    out.height = w.bottom - w.top;
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), background);
    for (int y = std::max(w.top, 0); y < std::min(w.bottom, st.img.height); ++y)
        for (int x = std::max(w.left, 0); x < std::min(w.right, st.img.width); ++x)
            out.pixels[static_cast<size_t>(y - w.top) * static_cast<size_t>(out.width) +
                       static_cast<size_t>(x - w.left)] = st.img.at(x, y);
    st.img = std::move(out);
    st.window = w;
}

bool WorksheetDrawing::step(size_t work) {
    State& st = *state_;
    if (st.finished) return true;
    Canvas canvas(st.img, st.k);
    const int k = st.k;
    const IndexedPicture& f = st.frame;
    work = std::max<size_t>(work, 1);
    // The atom colours stay as they are on paper too: only their outline
    // is added, so a white hydrogen still shows.
    const double outline = st.white ? 0.8 * k + 0.4 : 0;
    for (; work > 0 && st.atoms_drawn < st.atoms.size(); --work) {
        const size_t i = st.atoms_drawn++;
        const DrawnAtom& a = st.atoms[i];
        const Rgb fill = f.colours[static_cast<size_t>(a.value)];
        const double cx = (a.at.x + 0.5) * k, cy = (a.at.y + 0.5) * k;
        canvas.ellipse(cx, cy, a.radius.x * k, a.radius.y * k, k, fill, outline, k_ink);
        st.extent =
            joined(st.extent, touched(cx, cy, cx, cy, (std::max(a.radius.x, a.radius.y) + 1) * k + 1));
        if (f.max_colour < 5) {
            // The few-colour modes write the symbol into the ellipse in
            // colour 0.
            const std::string& sym = st.symbols[i];
            canvas.text(static_cast<int>(std::lround(cx)) - 4 * k * static_cast<int>(sym.size()),
                        static_cast<int>(std::lround(cy)) - 4 * k, sym, st.white ? k_ink : f.colours[0],
                        fill);
            const double half = 4 * k * static_cast<double>(sym.size()) + k;
            st.extent = joined(st.extent, LabelBox{static_cast<int>(std::lround(cx - half)),
                                                   static_cast<int>(std::lround(cy)) - 5 * k,
                                                   static_cast<int>(std::lround(cx + half)),
                                                   static_cast<int>(std::lround(cy)) + 5 * k});
        }
    }
    for (; work > 0 && st.lines_drawn < st.lines.size(); --work) {
        const BondLine& l = st.lines[st.lines_drawn++];
        canvas.line(l.x1, l.y1, l.x2, l.y2, l.thickness * k, st.ink);
        st.extent = joined(st.extent, touched(l.x1, l.y1, l.x2, l.y2, l.thickness * k / 2.0 + 1));
    }
    if (work > 0 && st.labels && !st.placer) {
        st.placer.emplace(std::move(st.label_atoms), st.img.width, st.img.height, k);
        --work;
    }
    if (st.placer) {
        PlacedLabel label;
        for (; work > 0 && st.placer->left() > 0; --work)
            if (st.placer->next(label)) {
                const LabelAtom& a = st.placer->atoms()[label.atom];
                const LabelBox& b = label.box;
                if (label.leader) {
                    // From the label's edge nearest the hidden atom's centre;
                    // the label's halo, drawn over it, keeps it off the text.
                    const double x =
                        std::clamp(a.cx, static_cast<double>(b.left), static_cast<double>(b.right));
                    const double y =
                        std::clamp(a.cy, static_cast<double>(b.top), static_cast<double>(b.bottom));
                    canvas.line(x, y, a.cx, a.cy, std::max(1.0, k / 2.0), st.ink);
                }
                if (k == 1)
                    canvas.text(b.left, b.top, a.text, st.ink, st.halo);
                else
                    canvas.mask(b.left - k, b.top - k, label_mask(a.text, k), st.ink, st.halo);
                st.extent = joined(st.extent, LabelBox{b.left - k, b.top - k, b.right + k, b.bottom + k});
                st.placed.push_back(label);
            }
    }
    st.finished = st.atoms_drawn == st.atoms.size() && st.lines_drawn == st.lines.size() &&
                  (!st.labels || (st.placer && st.placer->left() == 0));
    if (st.finished && st.crop && st.extent.right > st.extent.left) crop_to_model(st);
    return st.finished;
}

bool WorksheetDrawing::done() const {
    return state_->finished;
}

double WorksheetDrawing::progress() const {
    const State& st = *state_;
    if (st.finished) return 1;
    // A step of the labels is worth about as much work as an atom's ellipse.
    const size_t labels = st.labels ? 3 * st.atoms.size() : 0;
    size_t labelled = 0;
    if (st.placer) labelled = st.placer->work() - st.placer->left();
    const size_t total = st.atoms.size() + st.lines.size() + labels;
    if (total == 0) return 0;
    return static_cast<double>(st.atoms_drawn + st.lines_drawn + labelled) / static_cast<double>(total);
}

LabelBox WorksheetDrawing::window() const {
    return state_->window;
}

const std::vector<PlacedLabel>& WorksheetDrawing::labels() const {
    return state_->placed;
}

Image WorksheetDrawing::take() {
    Image out = std::move(state_->img);
    state_->img = Image{};
    return out;
}

Result<Image> worksheet_drawing(FactStore&& file, const PictureOptions& options,
                                const WorksheetStyle& style) {
    auto drawing = WorksheetDrawing::start(std::move(file), options, style);
    if (!drawing) return drawing.error();
    while (!drawing->step(SIZE_MAX)) {
    }
    return drawing->take();
}

}  // namespace orbi::tool
