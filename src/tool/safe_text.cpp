#include "tool/safe_text.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "common/cp437.h"

namespace orbi::tool {
namespace {

using cp437::put_utf8;

bool is_control(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

// The length of the well-formed UTF-8 character at s[i] (a byte of 0x80 or
// more), 0 when there is none: no overlong forms, no surrogates, nothing
// past U+10FFFF, nothing cut short. Sets `cp`.
size_t utf8_length(std::string_view s, size_t i, char32_t& cp) {
    const auto b = static_cast<uint8_t>(s[i]);
    size_t len;
    char32_t min;
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2, min = 0x80, cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3, min = 0x800, cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4, min = 0x10000, cp = b & 0x07;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto c = static_cast<uint8_t>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

void put_json_escape(std::string& out, char32_t cp) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(cp));
    out += buf;
}

// Walks `text` as UTF-8, handing each character to `put` as a code point
// with its bytes; a byte that starts no well-formed character comes as its
// code page 437 glyph, with no bytes.
template <class Put>
void each_char(std::string_view text, Put put) {
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<uint8_t>(text[i]);
        if (b < 0x80) {
            put(char32_t{b}, text.substr(i, 1));
            ++i;
            continue;
        }
        char32_t cp = 0;
        const size_t len = utf8_length(text, i, cp);
        if (len == 0 || is_control(cp)) {
            put(cp437::to_unicode(b), std::string_view{});
            ++i;
        } else {
            put(cp, text.substr(i, len));
            i += len;
        }
    }
}

}  // namespace

std::string terminal_text(std::string_view text, bool keep_line_breaks) {
    std::string out;
    out.reserve(text.size());
    each_char(text, [&](char32_t cp, std::string_view bytes) {
        if (cp == '\n' && keep_line_breaks && !bytes.empty())
            out += '\n';
        else if (cp < 0x20 && !bytes.empty())
            put_utf8(out, 0x2400 + cp);
        else if (cp == 0x7F && !bytes.empty())
            put_utf8(out, 0x2421);
        else if (bytes.empty())
            put_utf8(out, cp);
        else
            out += bytes;
    });
    return out;
}

std::string json_string(std::string_view text) {
    std::string out = "\"";
    each_char(text, [&](char32_t cp, std::string_view bytes) {
        if (bytes.empty()) {
            put_utf8(out, cp);  // a glyph, never a control character
        } else if (cp == '"' || cp == '\\') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp < 0x20 || cp == 0x7F) {
            put_json_escape(out, cp);
        } else {
            out += bytes;
        }
    });
    return out + "\"";
}

std::string json_string_cp437(std::string_view bytes) {
    std::string out = "\"";
    for (unsigned char b : bytes) {
        if (b == '"' || b == '\\') {
            out += '\\';
            out += static_cast<char>(b);
        } else if (b < 0x20 || b == 0x7F) {
            put_json_escape(out, b);
        } else {
            put_utf8(out, cp437::to_unicode(b));
        }
    }
    return out + "\"";
}

}  // namespace orbi::tool
