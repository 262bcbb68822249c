/*
 * Escapes text for one-line display, cutting it to max_bytes first and marking a cut with a
 * trailing "..."; bytes above 127 pass through unchanged.
 */
#include "files/visible_text.h"

namespace orbi {

std::string visible_text(std::string_view text, std::size_t max_bytes) {
    const bool cut = text.size() > max_bytes;
    if (cut) text = text.substr(0, max_bytes);
    std::string out;
    out.reserve(text.size() + 3);
    constexpr char hex[] = "0123456789ABCDEF";
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 32 || u == 127) {
            out += "\\x";
            // Byte 27 gives 27 >> 4 = 1 and 27 & 15 = 11, so it is written as \x1B.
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
