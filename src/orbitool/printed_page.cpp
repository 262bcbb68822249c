#include "orbitool/printed_page.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "machine/fonts.h"
#include "orbitool/bilevel_png.h"

namespace orbi::tool {
namespace {

// Vertical positions are kept in 1/216 inch, the finest feed the printer
// makes; horizontal ones in pixels of the picture.
constexpr int k_units_per_inch = 216;
constexpr int k_needle_units = 3;  // 1/72 inch
constexpr int k_paper_width = k_page_width;
constexpr int k_sheet_units = 11 * k_units_per_inch;
// Paper a stream may use: far more than Print ever uses (under one sheet),
// and it keeps a few bytes of line feeds from asking for gigabytes of
// pictures.
constexpr int k_max_sheets = 20;
constexpr int k_paper_units = k_max_sheets * k_sheet_units;
constexpr int k_margin_px = k_page_dpi / 4;
constexpr int k_margin_units = k_units_per_inch / 4;
constexpr double k_dot_radius = k_page_dpi / 72.0 / 2.0;
constexpr double k_char_width = k_page_dpi / 10.0;

double units_to_px(int units) {
    return units * static_cast<double>(k_page_dpi) / k_units_per_inch;
}

// Where the paper ends, in pixels: no ink goes below it.
const int k_paper_px = static_cast<int>(units_to_px(k_paper_units));

// The ink of all sheets, one bit a pixel, in the rows that received any.
class Paper {
public:
    void dot(double cx, double cy) {
        const int x0 = static_cast<int>(std::floor(cx - k_dot_radius)),
                  x1 = static_cast<int>(std::ceil(cx + k_dot_radius));
        const int y0 = static_cast<int>(std::floor(cy - k_dot_radius)),
                  y1 = static_cast<int>(std::ceil(cy + k_dot_radius));
        // One search a dot; its rows follow one another in the map.
        auto at = ink_.lower_bound(std::max(0, y0));
        for (int y = std::max(0, y0); y <= std::min(y1, k_paper_px - 1); ++y) {
            while (at != ink_.end() && at->first < y) ++at;
            Printout::InkBits* row = nullptr;
            for (int x = std::max(0, x0); x <= std::min(x1, k_paper_width - 1); ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                if (dx * dx + dy * dy > k_dot_radius * k_dot_radius) continue;
                if (!row) {
                    if (at == ink_.end() || at->first != y)
                        at = ink_.emplace_hint(at, y, Printout::InkBits(k_page_row_bytes, 0));
                    row = &at->second;
                }
                (*row)[static_cast<size_t>(x) / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
            }
        }
        reach(y1);
    }
    void reach(int y) { lowest_ = std::min(std::max(lowest_, y), k_paper_px); }
    int lowest() const { return lowest_; }
    std::map<int, Printout::InkBits> take_ink() { return std::move(ink_); }

private:
    std::map<int, Printout::InkBits> ink_;
    int lowest_ = 0;
};

Error stream_error(size_t offset, const std::string& what) {
    return Error{"Byte " + std::to_string(offset) + " of the printer stream: " + what};
}

Error feeds_too_far(size_t offset) {
    return stream_error(offset,
                        "the stream feeds more than " + std::to_string(k_max_sheets) + " sheets of paper.");
}

Error prints_too_far(size_t offset) {
    return stream_error(
        offset, "the stream prints past the end of " + std::to_string(k_max_sheets) + " sheets of paper.");
}

}  // namespace

Result<Printout> printed_pages(const std::string& stream, bool strip) {
    Paper paper;
    int spacing = 36;  // 1/6 inch
    int y = k_margin_units;
    double x = 0;  // pixels from the first column
    const size_t n = stream.size();
    auto byte = [&](size_t i) { return static_cast<uint8_t>(stream[i]); };

    // Past this, a column's dots all fall beyond the right edge.
    auto off_the_edge = [&](double at) { return k_margin_px + at - k_dot_radius >= k_paper_width; };
    // A line of `needles` printed at the head's place must fit on the paper.
    auto fits = [&](int needles) { return y + needles * k_needle_units <= k_paper_units; };
    auto feed = [&](int units, size_t start) -> std::optional<Error> {
        if (y + units >= k_paper_units) return feeds_too_far(start);
        y += units;
        paper.reach(static_cast<int>(units_to_px(y)));
        return std::nullopt;
    };
    // One column of a bit image: needle d prints where bit (7 - d) is set.
    auto column = [&](unsigned bits, int needles, double width) {
        if (bits != 0 && !off_the_edge(x))
            for (int d = 0; d < needles; ++d)
                if (bits & (1u << (needles - 1 - d)))
                    paper.dot(k_margin_px + x + width / 2,
                              units_to_px(y + d * k_needle_units) + k_dot_radius);
        x += width;
    };
    auto graphics = [&](size_t& i, size_t start, int dpi, bool nine) -> std::optional<Error> {
        if (i + 2 > n) return stream_error(start, "the bit image ends before its length.");
        const size_t cols = byte(i) + 256u * byte(i + 1);
        i += 2;
        const size_t per = nine ? 2 : 1;
        if (i + cols * per > n) return stream_error(start, "the bit image ends before its last column.");
        if (cols > 0 && !fits(nine ? 9 : 8)) return prints_too_far(start);
        const double width = static_cast<double>(k_page_dpi) / dpi;
        for (size_t c = 0; c < cols; ++c, i += per) {
            if (off_the_edge(x)) {  // the rest of the image falls beyond the edge
                x += width * static_cast<double>(cols - c);
                i += per * (cols - c);
                break;
            }
            if (nine)
                column((unsigned{byte(i)} << 1) | (byte(i + 1) >> 7), 9, width);
            else
                column(byte(i), 8, width);
        }
        return std::nullopt;
    };

    for (size_t i = 0; i < n;) {
        const size_t start = i;
        const uint8_t b = byte(i++);
        if (b == 13) {
            x = 0;
        } else if (b == 10) {
            if (auto err = feed(spacing, start)) return *err;
        } else if (b == 12) {
            // The next sheet, which may be past the last: that ejects the
            // last sheet, and the paper ends there.
            if (y >= k_paper_units) return feeds_too_far(start);
            y = ((y - 1) / k_sheet_units + 1) * k_sheet_units + k_margin_units;
            x = 0;
        } else if (b == 8) {
            x = std::max(0.0, x - k_char_width);
        } else if (b == 9) {
            x = (std::floor(x / (8 * k_char_width) + 1e-9) + 1) * 8 * k_char_width;
        } else if (b == 27) {
            if (i >= n) return stream_error(start, "the stream ends inside an escape sequence.");
            const uint8_t c = byte(i++);
            auto arg = [&]() -> std::optional<int> {
                if (i >= n) return std::nullopt;
                return byte(i++);
            };
            std::optional<Error> err;
            switch (c) {
                case '@': spacing = 36; break;
                case '0': spacing = 27; break;
                case '1': spacing = 21; break;
                case '2': spacing = 36; break;
                case '3':
                case 'A':
                case 'J': {
                    auto v = arg();
                    if (!v) return stream_error(start, "the stream ends inside an escape sequence.");
                    if (c == '3') spacing = *v;
                    if (c == 'A') spacing = *v * k_needle_units;
                    if (c == 'J') err = feed(*v, start);
                    break;
                }
                case 'K': err = graphics(i, start, 60, false); break;
                case 'L':
                case 'Y': err = graphics(i, start, 120, false); break;
                case 'Z': err = graphics(i, start, 240, false); break;
                case '*':
                case '^': {
                    auto m = arg();
                    if (!m) return stream_error(start, "the stream ends inside an escape sequence.");
                    static constexpr int dpis[8] = {60, 120, 120, 240, 80, 72, 90, 144};
                    if (c == '*' && *m < 8)
                        err = graphics(i, start, dpis[*m], false);
                    else if (c == '^' && *m < 2)
                        err = graphics(i, start, *m == 0 ? 60 : 120, true);
                    else
                        return stream_error(start,
                                            "the bit-image density " + std::to_string(*m) + " is unknown.");
                    break;
                }
                default:
                    return stream_error(start, "the escape sequence ESC " + std::to_string(c) +
                                                   " is not one this printer knows.");
            }
            if (err) return *err;
        } else if (b >= 32 && b != 127) {
            if (!fits(8)) return prints_too_far(start);
            // Text at 10 characters an inch: each glyph pixel is a dot at 80
            // dots an inch across and the needle pitch down. Characters
            // wholly past the edge only move the head, a run of them at once.
            if (off_the_edge(x)) {
                size_t run = 1;
                for (; i < n && byte(i) >= 32 && byte(i) != 127; ++i) ++run;
                x += k_char_width * static_cast<double>(run);
                continue;
            }
            const uint8_t* rows = font_8x8().glyph(b);
            const double step = k_char_width / 8;
            for (int col = 0; col < 8; ++col) {
                unsigned bits = 0;
                for (int r = 0; r < 8; ++r)
                    if (rows[r] & (0x80u >> col)) bits |= 0x80u >> r;
                column(bits, 8, step);
            }
        }
    }

    std::vector<Printout::Page> pages;
    const int sheet_px = static_cast<int>(units_to_px(k_sheet_units));
    if (strip) {
        pages.push_back({0, k_paper_width, std::min(paper.lowest() + k_margin_px, k_paper_px)});
    } else {
        const int sheets = std::max(1, (paper.lowest() - 1) / sheet_px + 1);
        for (int s = 0; s < sheets; ++s) pages.push_back({s * sheet_px, k_paper_width, sheet_px});
    }
    return Printout(paper.take_ink(), std::move(pages));
}

Status Printout::write_png(size_t i, const PieceSink& put) const {
    const Page& page = pages_.at(i);
    auto at = ink_.lower_bound(page.top);
    return write_bilevel_png(
        page.width, page.height,
        [&](int y, uint8_t* bits) {
            const int row = page.top + y;
            while (at != ink_.end() && at->first < row) ++at;
            if (at != ink_.end() && at->first == row) std::copy(at->second.begin(), at->second.end(), bits);
        },
        put);
}

}  // namespace orbi::tool
