// doc_utf8 IN OUT: writes OUT as the UTF-8 text of IN, a code page 437
// document, through the program's own code page table. Line ends and tabs
// stay what they are: the documents are read as text, not as screen cells,
// where the code page would show byte 10 as a glyph.
// Exit status: 0 written, 1 IN cannot be read or OUT cannot be written, 2
// usage.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "common/cp437.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: doc_utf8 IN OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        std::fprintf(stderr, "doc_utf8: %s: cannot be read\n", argv[1]);
        return 1;
    }
    const std::string text = orbi::cp437::document_to_utf8(bytes);
    {
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        if (out && out.write(text.data(), static_cast<std::streamsize>(text.size())) && out.flush()) return 0;
    }
    // No half-written copy is left for the next build to take as done.
    std::error_code ec;
    std::filesystem::remove(argv[2], ec);
    std::fprintf(stderr, "doc_utf8: %s: cannot be written\n", argv[2]);
    return 1;
}
