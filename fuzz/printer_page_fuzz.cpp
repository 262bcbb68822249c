// Feeds arbitrary bytes to orbitool's printer-stream renderer. It must never
// crash, and what it accepts gives at least one sheet of the paper's size
// (or one strip of its width).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tool/printed_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string stream(reinterpret_cast<const char*>(data), size);
    for (bool strip : {false, true}) {
        auto pages = orbi::tool::printed_pages(stream, strip);
        if (!pages) continue;
        if (pages->pages().empty()) {
            std::fprintf(stderr, "printer_page_fuzz: accepted without a page\n");
            std::abort();
        }
        for (const auto& page : pages->pages())
            if (page.width != 85 * orbi::tool::k_page_dpi / 10 || page.height <= 0) {
                std::fprintf(stderr, "printer_page_fuzz: a page of %d x %d\n", page.width, page.height);
                std::abort();
            }
    }
    return 0;
}
