#include "render/label_font.h"

#include <algorithm>
#include <cmath>

#include "machine/fonts.h"
#include "render/coverage_raster.h"

namespace orbi::tool {
namespace {

const OutlineGlyph* outline_of(const OutlineFont& f, uint8_t c) {
    if (c < f.first || c - f.first >= static_cast<int>(f.glyphs.size())) return nullptr;
    return &f.glyphs[c - f.first];
}

// Pixels a font unit at `scale`: the tallest letter and the deepest
// descender span the box's 8 x scale pixels less one, the slack that lets
// the baseline lie on a pixel's edge.
double unit(const OutlineFont& f, int scale) {
    return (8.0 * scale - 1) / (f.ascent + f.descent);
}

// The baseline, in pixels from the top of the box.
double baseline(const OutlineFont& f, int scale) {
    return std::ceil(f.ascent * unit(f, scale));
}

// Where each character starts along the line, in pixels from the box's
// left; one more entry for the end.
std::vector<double> pen_positions(std::string_view cp437, int scale) {
    const OutlineFont& f = label_outline_font();
    const double u = unit(f, scale);
    std::vector<double> at{0.0};
    for (char ch : cp437) {
        const OutlineGlyph* g = outline_of(f, static_cast<uint8_t>(ch));
        at.push_back(at.back() + (g ? g->advance * u : 8.0 * scale));
    }
    return at;
}

// One glyph's contours, its origin at (ox, oy) (y downwards).
void draw_glyph(CoverageRaster& r, const OutlineFont& f, const OutlineGlyph& g, double ox, double oy, double u) {
    struct P {
        double x, y;
        bool on;
    };
    size_t start = 0;
    for (uint32_t c = 0; c < g.contours; ++c) {
        const size_t end = f.ends[g.first_contour + c];
        // The contour with the on-curve points between control points made
        // plain.
        std::vector<P> ps;
        for (size_t i = start; i <= end; ++i) {
            const OutlinePoint& p = f.points[g.first_point + i];
            ps.push_back(P{ox + p.x * u, oy - p.y * u, p.on != 0});
        }
        start = end + 1;
        std::vector<P> full;
        for (size_t i = 0; i < ps.size(); ++i) {
            const P& p = ps[i];
            const P& q = ps[(i + 1) % ps.size()];
            full.push_back(p);
            if (!p.on && !q.on) full.push_back(P{(p.x + q.x) / 2, (p.y + q.y) / 2, true});
        }
        const auto first_on = std::find_if(full.begin(), full.end(), [](const P& p) { return p.on; });
        if (full.size() < 2 || first_on == full.end()) continue;
        std::rotate(full.begin(), first_on, full.end());
        full.push_back(full.front());
        for (size_t i = 0; i + 1 < full.size();) {
            const P& p = full[i];
            if (full[i + 1].on) {
                r.line(p.x, p.y, full[i + 1].x, full[i + 1].y);
                i += 1;
            } else {
                const P& c1 = full[i + 1];
                const P& q = full[i + 2];
                r.quad(p.x, p.y, c1.x, c1.y, q.x, q.y);
                i += 2;
            }
        }
    }
}

// The largest of `v` within `r` places either way, in a row of `n` values
// `stride` apart (blocks of 2r + 1: each window spans at most two, whose
// running maxima from either end give its maximum).
void window_max(std::vector<double>& v, size_t first, size_t n, size_t stride, int r) {
    const size_t len = 2 * static_cast<size_t>(r) + 1;
    const size_t m = (n + 2 * static_cast<size_t>(r) + len - 1) / len * len;
    std::vector<double> p(m, 0.0), from_start(m), to_end(m);
    for (size_t j = 0; j < n; ++j) p[j + static_cast<size_t>(r)] = v[first + j * stride];
    for (size_t j = 0; j < m; ++j) from_start[j] = j % len == 0 ? p[j] : std::max(from_start[j - 1], p[j]);
    for (size_t j = m; j-- > 0;) to_end[j] = j % len == len - 1 ? p[j] : std::max(to_end[j + 1], p[j]);
    for (size_t i = 0; i < n; ++i) v[first + i * stride] = std::max(to_end[i], from_start[i + 2 * static_cast<size_t>(r)]);
}

}  // namespace

int label_width(std::string_view cp437, int scale) {
    if (scale <= 1) return 8 * static_cast<int>(cp437.size());
    return static_cast<int>(std::ceil(pen_positions(cp437, scale).back()));
}

LabelMask label_mask(std::string_view cp437, int scale) {
    const OutlineFont& f = label_outline_font();
    const double u = unit(f, scale);
    const int k = scale;
    LabelMask m;
    m.width = label_width(cp437, scale) + 2 * k;
    m.height = 8 * k + 2 * k;
    const std::vector<double> pen = pen_positions(cp437, scale);
    const double base = k + baseline(f, scale);
    CoverageRaster r(m.width, m.height);
    std::vector<size_t> blocky;  // characters drawn from the 8 x 8 font
    for (size_t i = 0; i < cp437.size(); ++i) {
        const OutlineGlyph* g = outline_of(f, static_cast<uint8_t>(cp437[i]));
        if (g)
            draw_glyph(r, f, *g, k + pen[i], base, u);
        else
            blocky.push_back(i);
    }
    m.ink = r.coverage();
    const Font& rom = font_8x8();
    for (size_t i : blocky) {
        const int left = k + static_cast<int>(std::lround(pen[i]));
        const uint8_t* rows = rom.glyph(static_cast<uint8_t>(cp437[i]));
        for (int fy = 0; fy < 8; ++fy)
            for (int fx = 0; fx < 8; ++fx) {
                if (!(rows[fy] & (0x80 >> fx))) continue;
                for (int y = k + fy * k; y < k + (fy + 1) * k; ++y)
                    for (int x = left + fx * k; x < std::min(left + (fx + 1) * k, m.width); ++x)
                        m.ink[static_cast<size_t>(y) * static_cast<size_t>(m.width) + static_cast<size_t>(x)] = 1;
            }
    }
    m.halo = m.ink;
    const auto w = static_cast<size_t>(m.width), h = static_cast<size_t>(m.height);
    for (size_t y = 0; y < h; ++y) window_max(m.halo, y * w, w, 1, k);
    for (size_t x = 0; x < w; ++x) window_max(m.halo, x, h, w, k);
    return m;
}

}  // namespace orbi::tool
