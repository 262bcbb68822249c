// real_text_probe: the file's real-number text, one line at a time, so that
// two builds of it (native and the browser's) can be compared byte for byte.
// Each input line is
//   w HEX16   the double with this 64-bit pattern: its real_text
//   r TEXT    parse_real of TEXT (the rest of the line): the 64-bit pattern
//             of the result in 16 lowercase hex digits, or the message
// and gives one output line. A line of neither form gives "bad input line"
// and the exit status 2 at the end.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "files/real_text.h"

namespace {

std::string hex16(uint64_t bits) {
    char buf[16];
    for (int i = 15; i >= 0; --i) {
        buf[i] = "0123456789abcdef"[bits & 15];
        bits >>= 4;
    }
    return std::string(buf, 16);
}

// The answer to one line, false for a line of neither form.
bool answer(std::string_view line, std::string& out) {
    if (line.size() < 2 || line[1] != ' ') return false;
    const std::string_view rest = line.substr(2);
    if (line[0] == 'w') {
        uint64_t bits = 0;
        const char* end = rest.data() + rest.size();
        auto [used, ec] = std::from_chars(rest.data(), end, bits, 16);
        if (rest.size() != 16 || ec != std::errc{} || used != end) return false;
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        out += orbi::real_text(value);
        return true;
    }
    if (line[0] == 'r') {
        const orbi::Result<double> read = orbi::parse_real(rest);
        if (!read) {
            out += read.error().message;
            return true;
        }
        uint64_t bits = 0;
        std::memcpy(&bits, &*read, sizeof bits);
        out += hex16(bits);
        return true;
    }
    return false;
}

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    std::string line;
    std::string out;
    bool bad = false;
    while (std::getline(std::cin, line)) {
        if (!answer(line, out)) {
            out += "bad input line";
            bad = true;
        }
        out += '\n';
    }
    // One write at the end: in the browser build each write is a call out
    // of the module, and there are hundreds of thousands of lines.
    std::fwrite(out.data(), 1, out.size(), stdout);
    return bad ? 2 : 0;
}
