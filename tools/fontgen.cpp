// Build-time generator of the code page 437 fonts.
//
//   fontgen OUT.cpp CP865-8x8.psf VGA8.psf CP865-8x14.psf VGA14.psf DEFAULT8x16.psf
//
// Reads uncompressed PSF1 console fonts and writes a C++ source that defines
// orbi::font_8x8(), font_8x14() and font_8x16(), each 256 glyphs in code
// page order.
//
// 8x16: the font is already in code page 437 order.
//
// 8x8 and 8x14: the code page 865 fonts, which are code page 437 but for
// three bytes: 9Bh, 9Dh and AFh (cent, yen, right guillemet) are looked up
// by code point in the Unicode font of the same height, whose glyphs for
// them are the same design. We do not take the whole set from the Unicode
// fonts: the 8x8 one holds other glyphs in place of the Greek letters
// (Gamma shows a box piece, sigma a less-or-equal sign), the 8x14 one a blank
// pilcrow, and both list the single-line box pieces for the double-line ones.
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
    std::map<char32_t, int> by_code_point;  // glyphs by their own (first) code point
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
        bool first = true, in_sequence = false;
        while (pos + 1 < d.size() && g < count) {
            const unsigned v = d[pos] | (d[pos + 1] << 8);
            pos += 2;
            if (v == 0xFFFF) {
                ++g;
                first = true;
                in_sequence = false;
            } else if (v == 0xFFFE) {
                in_sequence = true;
            } else if (!in_sequence && first) {
                f.by_code_point.emplace(static_cast<char32_t>(v), g);
                first = false;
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

std::vector<Glyph> glyphs_8x16(const Psf& f) {
    if (f.height != 16 || f.glyphs.size() < 256) fail("the 8x16 font must have 256 glyphs of 16 rows");
    std::vector<Glyph> out(f.glyphs.begin(), f.glyphs.begin() + 256);
    out[0] = Glyph(16, 0);  // byte 0 shows as a blank, whatever the font holds there
    return out;
}

// A code page 865 font made code page 437.
std::vector<Glyph> glyphs_cp437(const Psf& cp865, const Psf& unicode, int height) {
    if (cp865.height != height || cp865.glyphs.size() < 256 || unicode.height != height)
        fail("the " + std::to_string(height) + "-row fonts must have 256 glyphs of that height");
    std::vector<Glyph> out(cp865.glyphs.begin(), cp865.glyphs.begin() + 256);
    for (uint8_t b : {0x9B, 0x9D, 0xAF}) {
        const Glyph* g = lookup(unicode, orbi::cp437::to_unicode(b));
        if (!g)
            fail("the Unicode font of height " + std::to_string(height) + " has no glyph for byte " +
                 std::to_string(b));
        out[b] = *g;
    }
    out[0] = Glyph(static_cast<size_t>(height), 0);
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
    if (argc != 7)
        fail("usage: fontgen OUT.cpp CP865-8x8.psf VGA8.psf CP865-8x14.psf VGA14.psf DEFAULT8x16.psf");
    const auto g8 = glyphs_cp437(read_psf1(argv[2]), read_psf1(argv[3]), 8);
    const auto g14 = glyphs_cp437(read_psf1(argv[4]), read_psf1(argv[5]), 14);
    const auto g16 = glyphs_8x16(read_psf1(argv[6]));

    const std::string tmp = std::string(argv[1]) + ".tmp";
    std::FILE* out = std::fopen(tmp.c_str(), "w");
    if (!out) fail("cannot write " + tmp);
    std::fprintf(out,
                 "// Generated by tools/fontgen.cpp from the Debian console fonts; do not edit.\n"
                 "#include \"machine/fonts.h\"\n\n"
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
