// Build-time generator of the code page 437 fonts.
//
//   fontgen OUT.cpp VGA8.psf VGA14.psf DEFAULT8x16.psf
//
// Reads three uncompressed PSF1 console fonts and writes a C++ source that
// defines orbi::font_8x8(), font_8x14() and font_8x16(), each 256 glyphs in
// code page order.
//
// The 8x16 font is already in code page order. The 8x8 and 8x14 fonts are
// Unicode fonts: each code page byte is looked up through its code point.
// They lack a few code page glyphs, which we make up as follows:
//   8x14: every missing glyph is the 8x16 glyph of the same byte cut to its
//         first 14 rows; for the glyphs both fonts have, that is exactly how
//         the two designs relate, and the missing ones (10h, 11h, 9Eh, A9h,
//         ECh, EFh, F0h, FCh) have blank rows 14 and 15.
//   8x8:  10h and 11h use the font's own U+25B6 and U+25C0 (the full-size
//         triangles); A9h is the font's U+00AC mirrored; 9Eh (peseta), ECh
//         (infinity), EFh (intersection) and F0h (identical to) are drawn
//         below in the style of the font.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/cp437.h"

namespace {

struct Psf {
    int height = 0;
    std::vector<std::vector<uint8_t>> glyphs;
    std::map<char32_t, int> by_code_point;  // first glyph for each code point
};

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "fontgen: %s\n", message.c_str());
    std::exit(1);
}

Psf read_psf1(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot open " + path);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 4 || d[0] != 0x36 || d[1] != 0x04) fail(path + " is not a PSF1 font");
    const int mode = d[2];
    Psf f;
    f.height = d[3];
    const int count = (mode & 1) ? 512 : 256;
    const size_t glyph_bytes = static_cast<size_t>(count) * f.height;
    if (f.height == 0 || d.size() < 4 + glyph_bytes) fail(path + " is truncated");
    for (int g = 0; g < count; ++g) {
        auto first = d.begin() + 4 + static_cast<ptrdiff_t>(g) * f.height;
        f.glyphs.emplace_back(first, first + f.height);
    }
    if (mode & 2) {
        // Unicode table: per glyph, 16-bit code points, FFFE starts combining
        // sequences (skipped), FFFF ends the glyph's entry.
        size_t pos = 4 + glyph_bytes;
        int g = 0;
        bool in_sequence = false;
        while (pos + 1 < d.size() && g < count) {
            const unsigned v = d[pos] | (d[pos + 1] << 8);
            pos += 2;
            if (v == 0xFFFF) {
                ++g;
                in_sequence = false;
            } else if (v == 0xFFFE) {
                in_sequence = true;
            } else if (!in_sequence) {
                f.by_code_point.emplace(static_cast<char32_t>(v), g);
            }
        }
    }
    return f;
}

using Glyph = std::vector<uint8_t>;

const Glyph* lookup(const Psf& f, char32_t cp) {
    auto it = f.by_code_point.find(cp);
    return it == f.by_code_point.end() ? nullptr : &f.glyphs[it->second];
}

uint8_t mirror7(uint8_t row) {
    // Mirror within the 7 glyph columns, keeping column 8 as the gap.
    uint8_t r = 0;
    for (int b = 0; b < 7; ++b)
        if (row & (0x80 >> b)) r |= 0x80 >> (6 - b);
    return r;
}

// Hand-drawn 8x8 glyphs for code points the 8x8 font lacks.
const std::map<uint8_t, Glyph> k_drawn_8x8 = {
    {0x9E, {0xF8, 0xCC, 0xCC, 0xFA, 0xC6, 0xCF, 0xC6, 0xC7}},  // peseta
    {0xEC, {0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00}},  // infinity
    {0xEF, {0x78, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x00}},  // intersection
    {0xF0, {0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0x00}},  // identical to
};

std::vector<Glyph> glyphs_8x16(const Psf& f) {
    if (f.height != 16 || f.glyphs.size() < 256) fail("the 8x16 font must have 256 glyphs of 16 rows");
    std::vector<Glyph> out(f.glyphs.begin(), f.glyphs.begin() + 256);
    out[0] = Glyph(16, 0);  // byte 0 shows as a blank, whatever the font holds there
    return out;
}

std::vector<Glyph> glyphs_8x14(const Psf& f, const std::vector<Glyph>& g16) {
    if (f.height != 14) fail("the 8x14 font has rows of height " + std::to_string(f.height));
    std::vector<Glyph> out;
    for (int b = 0; b < 256; ++b) {
        const Glyph* g = lookup(f, orbi::cp437::to_unicode(static_cast<uint8_t>(b)));
        out.push_back(g ? *g : Glyph(g16[b].begin(), g16[b].begin() + 14));
    }
    return out;
}

std::vector<Glyph> glyphs_8x8(const Psf& f) {
    if (f.height != 8) fail("the 8x8 font has rows of height " + std::to_string(f.height));
    std::vector<Glyph> out;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<uint8_t>(b);
        const Glyph* g = lookup(f, orbi::cp437::to_unicode(byte));
        if (!g && b == 0x10) g = lookup(f, U'\u25B6');
        if (!g && b == 0x11) g = lookup(f, U'\u25C0');
        if (g) {
            out.push_back(*g);
        } else if (b == 0xA9) {
            const Glyph* n = lookup(f, U'\u00AC');
            if (!n) fail("the 8x8 font has no U+00AC to mirror for A9h");
            Glyph m;
            for (uint8_t row : *n) m.push_back(mirror7(row));
            out.push_back(m);
        } else if (auto it = k_drawn_8x8.find(byte); it != k_drawn_8x8.end()) {
            out.push_back(it->second);
        } else {
            std::fprintf(stderr, "fontgen: 8x8 glyph %02Xh missing, left blank\n", b);
            out.push_back(Glyph(8, 0));
        }
    }
    return out;
}

void write_font(std::FILE* out, const char* name, int height, const std::vector<Glyph>& glyphs) {
    std::fprintf(out, "const uint8_t k_%s_rows[256 * %d] = {\n", name, height);
    for (int b = 0; b < 256; ++b) {
        std::fprintf(out, "    ");
        for (int r = 0; r < height; ++r) std::fprintf(out, "0x%02X,", glyphs[b][r]);
        std::fprintf(out, "  // %02X\n", b);
    }
    std::fprintf(out, "};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) fail("usage: fontgen OUT.cpp VGA8.psf VGA14.psf DEFAULT8x16.psf");
    const auto g16 = glyphs_8x16(read_psf1(argv[4]));
    const auto g14 = glyphs_8x14(read_psf1(argv[3]), g16);
    const auto g8 = glyphs_8x8(read_psf1(argv[2]));

    const std::string tmp = std::string(argv[1]) + ".tmp";
    std::FILE* out = std::fopen(tmp.c_str(), "w");
    if (!out) fail("cannot write " + tmp);
    std::fprintf(out,
                 "// Generated by tools/fontgen.cpp from the Debian console fonts; do not edit.\n"
                 "#include \"platform/fonts.h\"\n\n"
                 "namespace orbi {\nnamespace {\n\n");
    write_font(out, "8x8", 8, g8);
    write_font(out, "8x14", 14, g14);
    write_font(out, "8x16", 16, g16);
    std::fprintf(out,
                 "}  // namespace\n\n"
                 "const Font& font_8x8() {\n"
                 "    static const Font f{8, k_8x8_rows};\n    return f;\n}\n\n"
                 "const Font& font_8x14() {\n"
                 "    static const Font f{14, k_8x14_rows};\n    return f;\n}\n\n"
                 "const Font& font_8x16() {\n"
                 "    static const Font f{16, k_8x16_rows};\n    return f;\n}\n\n"
                 "}  // namespace orbi\n");
    if (std::fclose(out) != 0 || std::rename(tmp.c_str(), argv[1]) != 0)
        fail("cannot write " + std::string(argv[1]));
    return 0;
}
