// The labels' smooth text: exact pixel coverage of shapes, and labels at 2x
// and larger drawn from the outline font at the size of their box.
#include "render/label_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "render/coverage_raster.h"

namespace orbi::tool {
namespace {

double sum(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return s;
}

// The modulo joins the last point back to the first, closing the polygon.
void polygon(CoverageRaster& r, const std::vector<std::pair<double, double>>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        r.line(a.first, a.second, b.first, b.second);
    }
}

TEST(CoverageRaster, EachPixelGetsTheShareTheShapeCoversOfIt) {
    struct Case {
        const char* what;
        std::function<void(CoverageRaster&)> draw;
        double area;
        // Pixels whose coverage is known: x, y, share.
        std::vector<std::tuple<int, int, double>> pixels;
    };
    const double pi = std::numbers::pi;
    // Worked shares: the box covers pixel (1,1) for x 1.25..2 and y 1.5..2, giving 0.75 * 0.5. The
    // triangle lies above y = x / 10, so pixel (0,0) loses 0.05 and keeps 0.95. The hole starts at
    // 3.5, leaving 0.75 of pixel (3,3). Overlapping like-wound boxes total 28, not 32. The wide
    // band is clipped to 16 columns.
    const std::vector<Case> cases = {
        {"a box off the pixel grid",
         [](CoverageRaster& r) { polygon(r, {{1.25, 1.5}, {5.75, 1.5}, {5.75, 4.25}, {1.25, 4.25}}); },
         4.5 * 2.75,
         {{1, 1, 0.75 * 0.5}, {3, 2, 1}, {5, 4, 0.75 * 0.25}, {0, 2, 0}, {6, 2, 0}}},
        {"the same box wound the other way",
         [](CoverageRaster& r) { polygon(r, {{1.25, 1.5}, {1.25, 4.25}, {5.75, 4.25}, {5.75, 1.5}}); },
         4.5 * 2.75,
         {{1, 1, 0.75 * 0.5}, {3, 2, 1}}},
        {"a triangle crossing many columns in a row",
         [](CoverageRaster& r) { polygon(r, {{0, 0}, {10, 1}, {0, 1}}); },
         5,
         {{0, 0, 0.95}, {9, 0, 0.05}}},
        {"a square with a square hole wound against it",
         [](CoverageRaster& r) {
             polygon(r, {{1, 1}, {9, 1}, {9, 9}, {1, 9}});
             polygon(r, {{3.5, 3.5}, {3.5, 6.5}, {6.5, 6.5}, {6.5, 3.5}});
         },
         64 - 9,
         {{5, 5, 0}, {3, 3, 0.75}, {2, 5, 1}}},
        {"two boxes over one another, wound alike: covered once",
         [](CoverageRaster& r) {
             polygon(r, {{1, 1}, {5, 1}, {5, 5}, {1, 5}});
             polygon(r, {{3, 3}, {7, 3}, {7, 7}, {3, 7}});
         },
         16 + 16 - 4,
         {{4, 4, 1}}},
        {"a circle of radius 4 made of quadratic pieces",
         [&](CoverageRaster& r) {
             // Eight pieces, each control point where the tangents at its
             // ends meet.
             const double cx = 8, cy = 8, rad = 4, step = pi / 4, far = rad / std::cos(step / 2);
             // far = rad / cos(step / 2) puts each control point where the tangents at a piece's
             // two ends meet.
             for (int i = 0; i < 8; ++i) {
                 const double a = i * step, b = (i + 1) * step, m = a + step / 2;
                 r.quad(cx + rad * std::cos(a), cy + rad * std::sin(a), cx + far * std::cos(m),
                        cy + far * std::sin(m), cx + rad * std::cos(b), cy + rad * std::sin(b));
             }
         },
         pi * 16,
         {{8, 8, 1}, {0, 0, 0}}},
        {"a shape reaching past the picture's edges",
         [](CoverageRaster& r) { polygon(r, {{-5, 2}, {25, 2}, {25, 4.5}, {-5, 4.5}}); },
         16 * 2.5,
         {{0, 4, 0.5}, {15, 2, 1}}},
    };
    for (const Case& c : cases) {
        CoverageRaster r(16, 16);
        c.draw(r);
        const std::vector<double> cov = r.coverage();
        // The circle's quadratic pieces are a hair outside the true circle.
        EXPECT_NEAR(sum(cov), c.area, c.area * 3e-3) << c.what;
        for (const auto& [x, y, share] : c.pixels)
            EXPECT_NEAR(cov[static_cast<size_t>(y) * 16 + static_cast<size_t>(x)], share, 1e-9)
                << c.what << ", pixel " << x << "," << y;
    }
}

// The area a glyph's contours enclose, in font units: each straight piece
// by the shoelace formula, each quadratic piece adding two thirds of the
// triangle it makes with its control point.
double glyph_area(const OutlineFont& f, char ch) {
    // Glyphs are indexed from the font's first character. Each contour's last point index comes
    // from f.ends.
    const OutlineGlyph& g = f.glyphs[static_cast<size_t>(ch - f.first)];
    double area = 0;
    size_t start = 0;
    for (uint32_t c = 0; c < g.contours; ++c) {
        const size_t end = f.ends[g.first_contour + c];
        std::vector<OutlinePoint> ps;
        for (size_t i = start; i <= end; ++i) ps.push_back(f.points[g.first_point + i]);
        start = end + 1;
        struct P {
            double x, y;
            bool on;
        };
        std::vector<P> full;
        for (size_t i = 0; i < ps.size(); ++i) {
            const auto& p = ps[i];
            const auto& q = ps[(i + 1) % ps.size()];
            full.push_back(P{double(p.x), double(p.y), p.on != 0});
            // Two consecutive off-curve points imply an on-curve point at their midpoint.
            // Inserting it makes every curve piece a single control point between two on-points.
            if (!p.on && !q.on) full.push_back(P{(p.x + q.x) / 2.0, (p.y + q.y) / 2.0, true});
        }
        size_t s = 0;
        while (!full[s].on) ++s;
        for (size_t n = 0, i = s; n < full.size();) {
            const P& p = full[i % full.size()];
            const P& q = full[(i + 1) % full.size()];
            if (q.on) {
                area += (p.x * q.y - q.x * p.y) / 2;
                i += 1, n += 1;
            } else {
                const P& e = full[(i + 2) % full.size()];
                area += (p.x * e.y - e.x * p.y) / 2;
                // The piece first adds its chord by the shoelace formula, then two thirds of the
                // signed triangle made by its ends and control point.
                area += 2.0 / 3 * ((q.x - p.x) * (e.y - p.y) - (e.x - p.x) * (q.y - p.y)) / 2;
                i += 2, n += 2;
            }
        }
    }
    // The absolute value makes the result independent of winding direction.
    return std::abs(area);
}

TEST(LabelFont, LabelsFromTwoTimesUpAreSmoothTextThatFillsTheirBox) {
    const OutlineFont& f = label_outline_font();
    for (int k : {2, 3, 7}) {
        for (const std::string text : {"C", "Hg12", "Cl", "Py"}) {
            const std::string what = "\"" + text + "\" at " + std::to_string(k) + "x";
            const LabelMask m = label_mask(text, k);
            const int w = label_width(text, k);
            // The mask pads the text box by k pixels on every side, so its height is 8k + 2k.
            ASSERT_EQ(m.width, w + 2 * k) << what;
            ASSERT_EQ(m.height, 10 * k) << what;
            EXPECT_GE(w, 4 * k * static_cast<int>(text.size())) << what << ": readable widths";
            EXPECT_LE(w, 8 * k * static_cast<int>(text.size())) << what << ": no wider than the 8 x 8 text";

            // Ink: as much as the glyphs' outlines enclose at the size.
            const double u = (8.0 * k - 1) / (f.ascent + f.descent);
            double want = 0;
            for (char ch : text) want += glyph_area(f, ch) * u * u;
            EXPECT_NEAR(sum(m.ink), want, want * 0.01) << what;

            // Smooth edges: many pixels partly covered. The ink lies in the
            // box, reaching its top and (with a descender) its bottom.
            int partial = 0, top = m.height, bottom = -1, outside = 0;
            for (int y = 0; y < m.height; ++y)
                for (int x = 0; x < m.width; ++x) {
                    const double v = m.ink[static_cast<size_t>(y * m.width + x)];
                    partial += v > 0.05 && v < 0.95;
                    if (v > 0.05) top = std::min(top, y), bottom = std::max(bottom, y);
                    // The box is x in [k, k + w) and y in [k, 9k); ink above 0.05 outside it
                    // counts against the label.
                    outside += v > 0.05 && (x < k || x >= k + w || y < k || y >= 9 * k);
                    // The halo holds the text.
                    EXPECT_GE(m.halo[static_cast<size_t>(y * m.width + x)], v) << what;
                }
            EXPECT_GT(partial, 6 * k * static_cast<int>(text.size())) << what;
            EXPECT_EQ(outside, 0) << what << ": ink outside the box";
            EXPECT_GE(top, k - 1) << what;
            EXPECT_LE(top, 2 * k) << what << ": the capitals reach near the top of the box";
            // The baseline sits ascent * u pixels below the box top, rounded up.
            const int baseline = k + static_cast<int>(std::ceil(f.ascent * u));
            if (text == "Py" || text == "Hg12") {
                EXPECT_GE(bottom, 9 * k - 2) << what << ": the descender reaches the bottom";
            } else {
                EXPECT_LE(bottom, baseline) << what << ": no descender, nothing below the line";
            }
        }
    }
}

// A character the outline font lacks is its 8 x 8 glyph enlarged, 8 font
// pixels wide, and takes its place in the line.
TEST(LabelFont, ACharacterPastAsciiIsThe8x8GlyphEnlarged) {
    const std::string text = "\x82O";  // e acute
    // At scale 1 the whole two-character text is 16 pixels wide.
    EXPECT_EQ(label_width(text, 1), 16);
    const int k = 3;
    EXPECT_EQ(label_width(text, k), label_width("O", k) + 8 * k);
    const LabelMask m = label_mask(text, k);
    int ink = 0, partial = 0;
    for (int y = 0; y < m.height; ++y)
        for (int x = k; x < 8 * k; ++x) {
            const double v = m.ink[static_cast<size_t>(y * m.width + x)];
            ink += v == 1;
            partial += v > 0 && v < 1;
        }
    EXPECT_GT(ink, 10 * k * k);
    // Each enlarged font pixel is a whole k x k block, so no pixel is partly covered.
    EXPECT_EQ(partial, 0) << "whole font pixels";
}

}  // namespace
}  // namespace orbi::tool
