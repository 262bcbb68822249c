// Feeds arbitrary bytes to the viewer's atomlocation scan. It must never
// crash or read past its input (the sanitizers watch), and an atom can only
// come from a text that names the kind, in any letter case.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "viewer/atom_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto atoms = orbi::viewer::atoms_of_text(text);
    if (atoms.empty()) return 0;
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower.find("atomlocation") == std::string::npos) {
        std::fprintf(stderr, "viewer_scan_fuzz: an atom from a text without the kind name\n");
        std::abort();
    }
    return 0;
}
