#pragma once
// `orbitool page`: what a dot-matrix printer of the 8-needle (and 9-needle)
// kind puts on paper for a byte stream such as Print writes, as pictures.
//
// Paper: 8.5 x 11 inch sheets of continuous paper, drawn at 360 dots per
// inch, white with black ink. The head's first column is 1/4 inch from the
// left edge and the first line 1/4 inch below the top of the first sheet.
// Each needle dot is a round dot 1/72 inch across, the needle pitch, so
// dots of neighbouring needles just touch as on paper.
//
// Understood: CR, LF (by the line spacing in force, 1/6 inch at first), FF
// (the next sheet), BS, HT (every eight characters), ESC @ (reset), the line
// spacings ESC 0 (1/8), ESC 1 (7/72), ESC 2 (1/6), ESC 3 n (n/216), ESC A n
// (n/72 inch), ESC J n (feed n/216 inch at once), the bit images ESC K
// (60 dots per inch), ESC L and ESC Y (120), ESC Z (240), ESC * m (m = 0 to
// 7: 60, 120, 120, 240, 80, 72, 90, 144) and the 9-needle ESC ^ m (m = 0:
// 60, 1: 120; two bytes a column, the second's top bit the ninth needle),
// and printable characters at 10 per inch in the 8 x 8 font. Other control
// bytes are ignored, as the printer ignores them. An escape sequence the
// printer would not know, or a stream that ends inside one, is an error
// naming its offset: guessing its length would print garbage. So is a stream
// that feeds or prints past the end of 20 sheets of paper (Print uses less
// than one), refused at the byte that would: 20 sheets bound the paper, the
// ink kept and every picture, also a strip. A form feed may eject the 20th
// sheet; a feed or anything printed after it is refused.
//
// Text and bit images that run off the right edge of the paper cost next to
// nothing: what lies wholly past the edge is stepped over, not drawn.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/piece_sink.h"
#include "common/result.h"

namespace orbi::tool {

constexpr int k_page_dpi = 360;
constexpr int k_page_width = k_page_dpi * 17 / 2;  // 8.5 inches
constexpr size_t k_page_row_bytes = (k_page_width + 7) / 8;

// The ink a stream left on the paper, and the pictures to cut from it. A
// sheet's picture is 3060 x 3960 pixels and mostly blank, so the ink is
// kept by the pixel row it is on, one bit a pixel, and a picture is made
// row by row only as it is written.
class Printout {
public:
    // A picture's part of the continuous paper, in pixels.
    struct Page {
        int top = 0, width = 0, height = 0;
    };
    // A pixel row with ink on it: k_page_row_bytes bytes, the leftmost pixel
    // in the top bit of the first, a set bit where there is ink.
    using InkBits = std::vector<uint8_t>;
    Printout(std::map<int, InkBits> ink, std::vector<Page> pages)
        : ink_(std::move(ink)), pages_(std::move(pages)) {}

    const std::vector<Page>& pages() const { return pages_; }
    // The PNG of pages()[i], white paper with black ink, handed to `put`
    // piece by piece (see bilevel_png.h).
    Status write_png(size_t i, const PieceSink& put) const;

private:
    std::map<int, InkBits> ink_;
    std::vector<Page> pages_;
};

// One page per sheet that received anything (at least one), or with `strip`
// a single page of the paper from the top of the first sheet to 1/4 inch
// below the last line fed or printed (at most to the end of the paper).
Result<Printout> printed_pages(const std::string& stream, bool strip);

}  // namespace orbi::tool
