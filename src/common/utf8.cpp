/*
 * Decodes and encodes UTF-8 strictly. char_at reads one character or reports why the bytes there
 * fail. first_fault and count_chars walk a text with it, moving on by each character's length.
 */
#include "common/utf8.h"

#include <cstdint>

namespace orbi::utf8 {

Step char_at(std::string_view text, std::size_t at) {
    const auto b = static_cast<uint8_t>(text[at]);
    if (b < 0x80) return {Char{b, 1}, {}};
    // Bytes 0x80..0xBF only continue a sequence.
    if (b < 0xC0) return {std::nullopt, {at, "a continuation byte with no lead byte"}};
    if (b >= 0xF8) return {std::nullopt, {at, "a byte UTF-8 never uses"}};
    // The lead byte fixes the length, and 0x7F >> len keeps its payload bits: E2 gives length 3
    // and bits 0x02.
    const std::size_t len = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t cp = b & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) {
        // Reading past the end, or a byte not of form 10xxxxxx, fails before any shift.
        if (at + k >= text.size() || (static_cast<uint8_t>(text[at + k]) & 0xC0) != 0x80)
            return {std::nullopt, {at, "a sequence cut short"}};
        cp = (cp << 6) | (static_cast<uint8_t>(text[at + k]) & 0x3F);
    }
    constexpr char32_t k_least[] = {0, 0, 0x80, 0x800, 0x10000};
    // This is the smallest code point each length may hold: C0 80 decodes to 0, which is below
    // 0x80, so it fails.
    if (cp < k_least[len]) return {std::nullopt, {at, "an overlong form"}};
    if (cp >= 0xD800 && cp <= 0xDFFF) return {std::nullopt, {at, "a surrogate"}};
    if (cp > 0x10FFFF) return {std::nullopt, {at, "a code point above U+10FFFF"}};
    return {Char{cp, len}, {}};
}

std::optional<Fault> first_fault(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Step s = char_at(text, i);
        if (!s.ch) return s.fault;
        i += s.ch->length;
    }
    return std::nullopt;
}

std::string describe(const Fault& f) {
    return std::string(f.what) + " at byte offset " + std::to_string(f.offset);
}

void put(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t count_chars(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) {
        const Step s = char_at(text, i);
        // A faulty byte counts as one character, and the walk resumes at the next byte.
        i += s.ch ? s.ch->length : 1;
    }
    return n;
}

}  // namespace orbi::utf8
