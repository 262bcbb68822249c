// Feeds arbitrary bytes to the key-script parser. It must never crash or
// run away with memory, and what it accepts stays within its bounds: at
// most a million items counted with their repeats, mouse moves within
// +-10,000, dump names without a folder.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hosts/input/key_script.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "key_script_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto items = orbi::parse_key_script(text, "fuzz");
    if (!items) {
        if (items.error().line < 1) fail("an error without its line");
        return 0;
    }
    size_t total = 0;
    for (const auto& item : *items) {
        if (item.repeat < 1) fail("an item done less than once");
        total += static_cast<size_t>(item.repeat);
        if (item.dx < -10000 || item.dx > 10000 || item.dy < -10000 || item.dy > 10000)
            fail("a move out of bounds");
        if (item.kind == orbi::ScriptItem::Kind::frames && item.count < 0) fail("negative frames");
        if (item.kind == orbi::ScriptItem::Kind::dump && item.name.find('/') != std::string::npos)
            fail("a dump name with a folder");
    }
    if (total > 1000000) fail("more items than the bound");
    return 0;
}
