/*
 * Turns outside text into forms that carry no raw control bytes: glyphs and control pictures for a
 * terminal, JSON string literals, and escaped file bytes for messages. terminal_text and
 * json_string share each_char, which reads UTF-8 through utf8::char_at and falls back to one code
 * page 437 glyph for each byte it cannot read. json_string_cp437 and visible_text take the bytes
 * one at a time instead.
 */
#include "common/untrusted_text.h"

#include <cstdint>
#include <cstdio>

#include "common/cp437.h"
#include "common/utf8.h"

namespace orbi {
namespace {

bool is_control(char32_t cp) {
    // C0 controls, DEL and the C1 range U+0080..U+009F.
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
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
        const utf8::Step step = utf8::char_at(text, i);
        // A C1 control is split up too: C2 85 yields the glyphs of bytes C2 and 85, the second
        // failing as a lone continuation byte.
        if (!step.ch || is_control(step.ch->code_point)) {
            put(cp437::to_unicode(b), std::string_view{});
            ++i;
        } else {
            put(step.ch->code_point, text.substr(i, step.ch->length));
            i += step.ch->length;
        }
    }
}

}  // namespace

std::string terminal_text(std::string_view text, bool keep_line_breaks) {
    std::string out;
    out.reserve(text.size());
    each_char(text, [&](char32_t cp, std::string_view bytes) {
        // Non-empty bytes mean the text itself held this control, so a fallback glyph is never
        // turned into a control picture; ESC (0x1B) becomes U+241B.
        if (cp == '\n' && keep_line_breaks && !bytes.empty())
            out += '\n';
        else if (cp < 0x20 && !bytes.empty())
            utf8::put(out, 0x2400 + cp);
        else if (cp == 0x7F && !bytes.empty())
            utf8::put(out, 0x2421);
        else if (bytes.empty())
            utf8::put(out, cp);
        else
            out += bytes;
    });
    return out;
}

std::string json_string(std::string_view text) {
    std::string out = "\"";
    each_char(text, [&](char32_t cp, std::string_view bytes) {
        if (bytes.empty()) {
            utf8::put(out, cp);  // a glyph, never a control character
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
            // Every other byte, printable ASCII included, passes through cp437::to_unicode.
            utf8::put(out, cp437::to_unicode(b));
        }
    }
    return out + "\"";
}


std::string visible_text(std::string_view text, std::size_t max_bytes) {
    // The cut is by bytes, and "..." follows when anything was dropped, which the reserve of three
    // extra bytes allows for.
    const bool cut = text.size() > max_bytes;
    if (cut) text = text.substr(0, max_bytes);
    std::string out;
    out.reserve(text.size() + 3);
    constexpr char hex[] = "0123456789ABCDEF";
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // LF is matched before the general control branch, which would otherwise write it as \x0A.
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 32 || u == 127) {
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    if (cut) out += "...";
    return out;
}

}  // namespace orbi
