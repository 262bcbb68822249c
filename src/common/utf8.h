#pragma once
// The one reader of UTF-8 text from outside: key scripts, the page's typed
// keys and uploaded names, the command line, text converted to code page 437.
// Strict: an overlong form (C0 80 for NUL), a surrogate (U+D800..U+DFFF), a
// code point above U+10FFFF, a sequence cut short and a byte that starts no
// character are all faults, found at their byte offset. A lenient reader
// would let C0 80 through as NUL, which a key script would type.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orbi::utf8 {

// One well-formed character: its code point and how many bytes it takes.
struct Char {
    char32_t code_point = 0;
    std::size_t length = 0;
};

// Why bytes are not well-formed UTF-8, and where the bad sequence starts
// (a byte offset into the text given, counted from 0).
struct Fault {
    std::size_t offset = 0;
    std::string_view what;  // "an overlong form", "a surrogate", ...
};

// The character at `at`, or the fault there. `at` must be inside `text`.
struct Step {
    std::optional<Char> ch;
    Fault fault;  // meaningful when !ch
};
Step char_at(std::string_view text, std::size_t at);

// The first fault of `text`, nullopt when all of it is well-formed.
std::optional<Fault> first_fault(std::string_view text);

// The fault as the end of a message: "an overlong form at byte offset 3".
std::string describe(const Fault& f);

// Appends the UTF-8 form of a code point (at most U+10FFFF) to `out`.
void put(std::string& out, char32_t cp);

// How many characters `text` holds: a byte that is no part of a well-formed
// character counts as one, as it is shown as one glyph.
std::size_t count_chars(std::string_view text);

}  // namespace orbi::utf8
