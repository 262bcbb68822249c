// Feeds arbitrary bytes to orbitool's printer-stream renderer. It must never
// crash; what it accepts gives at least one sheet of the paper's size (or
// one strip of its width), never more paper than 20 sheets; and the strip's
// picture is written whole.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "orbitool/printed_page.h"

namespace {

constexpr int k_sheet_height = 11 * orbi::tool::k_page_dpi;
constexpr int k_sheets = 20;

[[noreturn]] void fail(const char* what, long a, long b) {
    std::fprintf(stderr, "printer_page_fuzz: %s (%ld, %ld)\n", what, a, b);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string stream(reinterpret_cast<const char*>(data), size);
    for (bool strip : {false, true}) {
        auto pages = orbi::tool::printed_pages(stream, strip);
        if (!pages) continue;
        const auto& list = pages->pages();
        if (list.empty()) fail("accepted without a page", 0, 0);
        if (list.size() > (strip ? 1u : static_cast<size_t>(k_sheets)))
            fail("too many pages", long(list.size()), 0);
        for (const auto& page : list)
            if (page.width != orbi::tool::k_page_width || page.height <= 0 ||
                page.top + page.height > k_sheets * k_sheet_height)
                fail("a page off the paper", page.width, long(page.top) + page.height);
        if (!strip) continue;
        // The strip's PNG: a signature first, the IEND chunk last.
        std::string png;
        auto st = pages->write_png(0, [&](std::string_view piece) {
            png.append(piece);
            return true;
        });
        if (!st || png.size() < 20 || png.compare(0, 4, "\x89PNG") != 0 ||
            png.compare(png.size() - 8, 4, "IEND") != 0)
            fail("a strip's PNG not whole", long(png.size()), 0);
    }
    return 0;
}
