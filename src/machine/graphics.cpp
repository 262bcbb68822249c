#include "machine/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "machine/fonts.h"

namespace orbi {
namespace {

constexpr const std::array<Rgb, 16>& k_colours = k_pc_colours;

// The EGA values that show the 16 colours above.
constexpr std::array<uint8_t, 16> k_default_palette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                       56, 57, 58, 59, 60, 61, 62, 63};

constexpr uint16_t k_solid_pattern = 0xFFFF;
constexpr uint16_t k_dotted_pattern = 0xCCCC;

// rgbRGB: the upper-case bits are the strong (0xAA) component, the lower-case
// ones add the weak (0x55) one.
Rgb ega_rgb(uint8_t v) {
    auto level = [v](int strong, int weak) {
        return static_cast<uint8_t>(((v >> strong) & 1) * 0xAA + ((v >> weak) & 1) * 0x55);
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

// Writes a run of one pixel value at `at` and again `apart` bytes on (the
// mirrored row; apart = 0 writes one run), by overlapping 8-byte stores: the
// runs of a model's ellipses are a few to a few dozen pixels, where a
// memset call costs more than the stores.
class Fill {
public:
    explicit Fill(uint8_t c) : c_(c), word_(0x0101010101010101u * c) {}
    void put(uint8_t* at, ptrdiff_t apart, int n) const {
        if (n >= 8) {
            if (n > 64) {
                std::memset(at, c_, static_cast<size_t>(n));
                std::memset(at + apart, c_, static_cast<size_t>(n));
                return;
            }
            for (int i = 0; i < n - 8; i += 8) {
                store(at + i, word_);
                store(at + apart + i, word_);
            }
            store(at + n - 8, word_);
            store(at + apart + n - 8, word_);
        } else if (n >= 4) {
            const auto w = static_cast<uint32_t>(word_);
            store(at, w);
            store(at + n - 4, w);
            store(at + apart, w);
            store(at + apart + n - 4, w);
        } else if (n > 0) {
            // 1 to 3 pixels: the first, middle and last cover them.
            at[0] = at[n / 2] = at[n - 1] = c_;
            at[apart] = at[apart + n / 2] = at[apart + n - 1] = c_;
        }
    }

private:
    template <class T>
    static void store(uint8_t* at, T v) {
        std::memcpy(at, &v, sizeof v);
    }
    uint8_t c_;
    uint64_t word_;
};

}  // namespace

Graphics::Graphics(Adapter adapter) : adapter_(adapter) {
    // Before initialisation the detected mode is the one the device knows, so
    // every call has pages to work on; the screen stays on text meanwhile.
    reset_mode(*mode_info(detect_pair(adapter)));
}

DriverMode Graphics::detect() const {
    return detect_pair(adapter_);
}

bool Graphics::init(DriverMode dm, const std::string& /*driver_path*/) {
    const auto m = mode_info(dm);
    if (!m) return false;
    initialised_ = true;
    reset_mode(*m);
    in_graphics_ = true;
    return true;
}

void Graphics::restore_crt_mode() {
    in_graphics_ = false;
    ++generation_;
}

void Graphics::set_graph_mode(int mode) {
    const auto m = mode_info({info_.dm.driver, mode});
    if (!m) return;
    reset_mode(*m);
    in_graphics_ = true;
}

void Graphics::reset_mode(const ModeInfo& m) {
    info_ = m;
    pages_.assign(static_cast<size_t>(m.pages),
                  std::vector<uint8_t>(static_cast<size_t>(m.width) * m.height, 0));
    active_page_ = visual_page_ = 0;
    vp_ = Viewport{0, 0, m.width - 1, m.height - 1, true};
    palette_ = k_default_palette;
    bk_colour_ = 0;
    mono_fg_ = 15;
    colour_ = m.max_colour;
    fill_pattern_ = 1;
    fill_colour_ = m.max_colour;
    line_style_ = LineStyle::solid;
    thickness_ = 1;
    justify_h_ = 0;
    justify_v_ = 2;
    ++generation_;
}

int Graphics::bios_mode() const {
    if (in_graphics_) return info_.bios_mode;
    return adapter_ == Adapter::herc ? k_bios_mono_text_mode : k_bios_text_mode;
}

bool Graphics::set_viewport(int left, int top, int right, int bottom, bool clip) {
    if (left < 0 || top < 0 || right > max_x() || bottom > max_y() || left > right || top > bottom)
        return false;
    vp_ = Viewport{left, top, right, bottom, clip};
    return true;
}

Graphics::ClipRect Graphics::clip_rect() const {
    if (vp_.clip) return {vp_.left, vp_.top, vp_.right, vp_.bottom};
    return {0, 0, max_x(), max_y()};
}

void Graphics::touched() {
    if (active_page_ == visual_page_) ++generation_;
}

void Graphics::clear_viewport() {
    // The viewport lies within the clip rectangle whether clipping is on or not.
    for (int y = vp_.top; y <= vp_.bottom; ++y) hline_abs(vp_.left, vp_.right, y, 0);
    touched();
}

void Graphics::clear_device() {
    std::fill(pages_[active_page_].begin(), pages_[active_page_].end(), uint8_t{0});
    touched();
}

void Graphics::set_colour(int c) {
    colour_ = c;
}

void Graphics::set_bk_colour(int c) {
    bk_colour_ = c;
    switch (info_.palette) {
        case ModeInfo::Palette::two_colour: mono_fg_ = c & 15; break;
        case ModeInfo::Palette::cga_c1:
        case ModeInfo::Palette::mcga_c0: break;  // pixel_rgb shows bk_colour_ for 0
        case ModeInfo::Palette::ega4:
        case ModeInfo::Palette::ega16: palette_[0] = k_default_palette[c & 15]; break;
    }
    ++generation_;
}

void Graphics::set_all_palette(const std::array<int, 16>& entries) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] != -1) palette_[i] = static_cast<uint8_t>(entries[i] & 63);
    ++generation_;
}

void Graphics::set_line_style(LineStyle style, uint16_t /*pattern*/, int thickness) {
    // Only the two predefined styles exist here, so the user pattern is never
    // consulted; 3 is the one thick width.
    line_style_ = style;
    thickness_ = thickness == 3 ? 3 : 1;
}

// Pattern 0 (empty) fills with pixel value 0; every other pattern fills
// solid, as pattern 1 does: the programs ask for nothing else.
void Graphics::set_fill_style(int pattern, int colour) {
    fill_pattern_ = pattern;
    fill_colour_ = colour;
}

void Graphics::plot_abs(int ax, int ay, int c) {
    const ClipRect r = clip_rect();
    if (ax < r.left || ax > r.right || ay < r.top || ay > r.bottom) return;
    pages_[active_page_][static_cast<size_t>(ay) * info_.width + ax] =
        static_cast<uint8_t>(c & info_.max_colour);
}

void Graphics::hline_abs(int x1, int x2, int y, int c) {
    const ClipRect r = clip_rect();
    if (y < r.top || y > r.bottom) return;
    x1 = std::max(x1, r.left);
    x2 = std::min(x2, r.right);
    if (x1 > x2) return;
    std::memset(&pages_[active_page_][static_cast<size_t>(y) * info_.width + x1], c & info_.max_colour,
                static_cast<size_t>(x2 - x1 + 1));
}

void Graphics::put_pixel(int x, int y, int colour) {
    plot_abs(vp_.left + x, vp_.top + y, colour);
    touched();
}

int Graphics::get_pixel(int x, int y) const {
    const int ax = vp_.left + x, ay = vp_.top + y;
    if (ax < 0 || ax > max_x() || ay < 0 || ay > max_y()) return 0;
    return pages_[active_page_][static_cast<size_t>(ay) * info_.width + ax];
}

void Graphics::line(int x1, int y1, int x2, int y2) {
    x1 += vp_.left;
    x2 += vp_.left;
    y1 += vp_.top;
    y2 += vp_.top;
    const bool patterned = line_style_ != LineStyle::solid;
    if (thickness_ == 3) {
        // Three parallel lines across the main direction, each starting its
        // pattern afresh so the dashes of a thick dotted line line up.
        const bool mostly_horizontal = std::abs(x2 - x1) >= std::abs(y2 - y1);
        for (int d = -1; d <= 1; ++d) {
            int step = 0;
            if (mostly_horizontal)
                thin_line(x1, y1 + d, x2, y2 + d, patterned, step);
            else
                thin_line(x1 + d, y1, x2 + d, y2, patterned, step);
        }
    } else {
        int step = 0;
        thin_line(x1, y1, x2, y2, patterned, step);
    }
    touched();
}

// Bresenham from (x1, y1) to (x2, y2), both ends included, absolute
// coordinates. step counts the pixels along the line: pixel n is drawn when
// bit 15 - (n mod 16) of the pattern is set.
void Graphics::thin_line(int x1, int y1, int x2, int y2, bool use_pattern, int& step) {
    const ClipRect r = clip_rect();
    // Wholly on one side of the clip rectangle: nothing to draw, and the
    // pattern position no longer matters.
    if ((x1 < r.left && x2 < r.left) || (x1 > r.right && x2 > r.right) || (y1 < r.top && y2 < r.top) ||
        (y1 > r.bottom && y2 > r.bottom))
        return;
    const uint16_t pattern = use_pattern ? k_dotted_pattern : k_solid_pattern;
    const auto c = static_cast<uint8_t>(colour_ & info_.max_colour);
    auto& page = pages_[active_page_];
    const int64_t dx = std::abs(int64_t{x2} - x1);
    const int64_t dy = -std::abs(int64_t{y2} - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int64_t err = dx + dy;
    int x = x1, y = y1;
    for (;;) {
        const bool on = (pattern >> (15 - (step & 15))) & 1;
        ++step;
        if (on && x >= r.left && x <= r.right && y >= r.top && y <= r.bottom)
            page[static_cast<size_t>(y) * info_.width + x] = c;
        if (x == x2 && y == y2) break;
        const int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void Graphics::fill_ellipse(int x, int y, int rx, int ry) {
    fill_ellipse_impl(x, y, rx, ry, true);
}

void Graphics::fill_ellipse_plain(int x, int y, int rx, int ry) {
    fill_ellipse_impl(x, y, rx, ry, false);
}

// Scan lines: the row dy (from -ry to ry, k = |dy|) covers the columns within
//   w(k) = floor(rx * sqrt(1 - (max(k - 0.5, 0) / ry)^2) + 0.5)
// of the centre: the ellipse's half width at the row's edge nearer the
// centre, rounded. Taken at the row's centre line instead, the top and
// bottom rows would be single pixels (the curve only touches their centres)
// and flat ellipses would come out pointed; the nearer edge gives the flat
// ends a midpoint ellipse has. The shape is symmetric about both axes by
// construction. ry = 0 leaves the single row of half width rx (a horizontal
// line), rx = 0 a column of single pixels (a vertical line), both 0 one pixel.
//
// The outline is the set of the shape's pixels that have a 4-neighbour
// outside it: in each row, the columns beyond the narrower of the rows above
// and below, and the row's two end pixels. What is left of the row in the
// middle is the interior, filled in the fill colour. Every row is then at
// most three spans, so the cost is in the memory writes, not in tests.
void Graphics::fill_ellipse_impl(int x, int y, int rx, int ry, bool outline) {
    rx = std::abs(rx);
    ry = std::abs(ry);
    const int cx = vp_.left + x, cy = vp_.top + y;
    const EllipseRow* const rows = ellipse_rows_.rows(rx, ry);

    const ClipRect clip = clip_rect();
    const auto fill = static_cast<uint8_t>((fill_pattern_ == 0 ? 0 : fill_colour_) & info_.max_colour);
    const auto edge = static_cast<uint8_t>(colour_ & info_.max_colour);
    uint8_t* const page = pages_[active_page_].data();
    const int width = info_.width;

    if (int64_t{cx} - rx >= clip.left && int64_t{cx} + rx <= clip.right && int64_t{cy} - ry >= clip.top &&
        int64_t{cy} + ry <= clip.bottom) {
        // Wholly inside: the rows above and below the centre are the same
        // spans, written together and without clipping.
        const Fill fill_run(fill), edge_run(edge);
        uint8_t* const centre = page + static_cast<ptrdiff_t>(cy) * width + cx;
        for (int k = 0; k <= ry; ++k) {
            uint8_t* const at = centre - static_cast<ptrdiff_t>(k) * width;
            const ptrdiff_t apart = static_cast<ptrdiff_t>(2 * k) * width;
            const int half = rows[k].half, inner = outline ? rows[k].inner : half;
            if (inner < 0) {
                edge_run.put(at - half, apart, 2 * half + 1);
                continue;
            }
            fill_run.put(at - inner, apart, 2 * inner + 1);
            if (inner < half) {
                edge_run.put(at - half, apart, half - inner);
                edge_run.put(at + inner + 1, apart, half - inner);
            }
        }
        touched();
        return;
    }

    auto span = [&](uint8_t* row, int x1, int x2, uint8_t c) {
        x1 = std::max(x1, clip.left);
        x2 = std::min(x2, clip.right);
        if (x1 <= x2) Fill(c).put(row + x1, 0, x2 - x1 + 1);
    };
    auto draw_row = [&](int y_abs, int k) {
        if (y_abs < clip.top || y_abs > clip.bottom) return;
        uint8_t* row = page + static_cast<ptrdiff_t>(y_abs) * width;
        const int wk = rows[k].half;
        if (!outline) {
            span(row, cx - wk, cx + wk, fill);
            return;
        }
        const int inner = rows[k].inner;
        if (inner < 0) {
            span(row, cx - wk, cx + wk, edge);
            return;
        }
        span(row, cx - wk, cx - inner - 1, edge);
        span(row, cx - inner, cx + inner, fill);
        span(row, cx + inner + 1, cx + wk, edge);
    };
    draw_row(cy, 0);
    for (int k = 1; k <= ry; ++k) {
        draw_row(cy - k, k);
        draw_row(cy + k, k);
    }
    touched();
}

void Graphics::set_text_justify(int horiz, int vert) {
    if (horiz >= 0 && horiz <= 2) justify_h_ = horiz;
    if (vert >= 0 && vert <= 2) justify_v_ = vert;
}

// The string is one 8 x 8 cell per byte. Horizontal: left edge at x, centred
// on x (left = x - width / 2), or last column at x. Vertical: bottom row at
// y, centred (rows y - 4 .. y + 3), or top row at y.
void Graphics::out_text_xy(int x, int y, const std::string& cp437_text) {
    const Font& font = font_8x8();
    // Any text length: the extent is computed in 64 bits, and only the cells
    // that can reach the clip rectangle are drawn, so a name of hundreds of
    // megabytes costs no more than one that fits the screen.
    const int64_t count = static_cast<int64_t>(cp437_text.size());
    const int64_t width = 8 * count;
    int64_t left = int64_t{vp_.left} + x;
    const int top = vp_.top + y - (justify_v_ == 0 ? 7 : justify_v_ == 1 ? 4 : 0);
    if (justify_h_ == 1) left -= width / 2;
    if (justify_h_ == 2) left -= width - 1;
    const ClipRect r = clip_rect();
    if (count == 0 || top + 7 < r.top || top > r.bottom) return;
    // Cells i with left + 8 i + 7 >= r.left and left + 8 i <= r.right.
    const int64_t first = std::max<int64_t>(0, (int64_t{r.left} - 7 - left + 7) / 8);
    const int64_t last =
        std::min<int64_t>(count - 1, int64_t{r.right} - left < 0 ? -1 : (int64_t{r.right} - left) / 8);
    for (int64_t i = first; i <= last; ++i) {
        const uint8_t* g = font.glyph(static_cast<uint8_t>(cp437_text[static_cast<size_t>(i)]));
        const int cell_left = static_cast<int>(left + 8 * i);
        for (int row = 0; row < 8; ++row)
            for (int bit = 0; bit < 8; ++bit)
                if (g[row] & (0x80 >> bit)) plot_abs(cell_left + bit, top + row, colour_);
    }
    touched();
}

void Graphics::set_active_page(int p) {
    if (p >= 0 && p < info_.pages) active_page_ = p;
}

void Graphics::set_visual_page(int p) {
    if (p < 0 || p >= info_.pages) return;
    visual_page_ = p;
    ++generation_;
}

void Graphics::draw_text_cell(int row, int col, uint8_t ch, uint8_t attr) {
    const int h = info_.text_cell_height;
    if (!in_graphics_ || (h != 8 && h != 14)) return;
    const int x0 = col * 8, y0 = row * h;
    if (row < 0 || col < 0 || x0 + 8 > info_.width || y0 + h > info_.height) return;
    // Text keeps showing in the few-colour modes: a colour the mode lacks
    // whose low bits would make it background shows as the brightest one.
    auto colour_value = [this](int c) {
        if (info_.max_colour == 1) return c != 0 ? 1 : 0;
        if (c != 0 && (c & info_.max_colour) == 0) return info_.max_colour;
        return c & info_.max_colour;
    };
    const auto fg = static_cast<uint8_t>(colour_value(attr & 15));
    const auto bg = static_cast<uint8_t>(colour_value((attr >> 4) & 7));
    const uint8_t* g = (h == 8 ? font_8x8() : font_8x14()).glyph(ch);
    auto& page = pages_[active_page_];
    for (int r = 0; r < h; ++r) {
        uint8_t* px = &page[static_cast<size_t>(y0 + r) * info_.width + x0];
        for (int bit = 0; bit < 8; ++bit) px[bit] = (g[r] & (0x80 >> bit)) ? fg : bg;
    }
    touched();
}

Rgb Graphics::pixel_rgb(int value) const {
    using P = ModeInfo::Palette;
    switch (info_.palette) {
        case P::two_colour: return (value & 1) ? k_colours[mono_fg_ & 15] : k_colours[0];
        case P::cga_c1: {
            static constexpr std::array<int, 4> shown = {0, 11, 13, 15};
            const int v = value & 3;
            return k_colours[v == 0 ? (bk_colour_ & 15) : shown[v]];
        }
        case P::mcga_c0: {
            static constexpr std::array<int, 4> shown = {0, 10, 12, 14};
            const int v = value & 3;
            return k_colours[v == 0 ? (bk_colour_ & 15) : shown[v]];
        }
        case P::ega4: return ega_rgb(palette_[value & 3]);
        case P::ega16: return ega_rgb(palette_[value & 15]);
    }
    return k_colours[0];
}

void Graphics::render(std::vector<Rgb>& out) const {
    std::array<Rgb, 16> shown;
    for (int v = 0; v < 16; ++v) shown[v] = pixel_rgb(v);
    const auto& p = pages_[visual_page_];
    out.resize(p.size());
    for (size_t i = 0; i < p.size(); ++i) out[i] = shown[p[i] & 15];
}

}  // namespace orbi
