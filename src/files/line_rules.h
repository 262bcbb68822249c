#pragma once
// What both line readers of the chemical file share: which bytes are blanks
// and which make names, and which well-formed facts the program cannot take.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "common/untrusted_text.h"
#include "store/facts.h"
#include "store/setting_names.h"

namespace orbi::fact_text {

inline bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Letters, digits and '_': the bytes of kind and record names.
inline constexpr auto k_name_chars = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[static_cast<std::size_t>(c)] =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }
    return table;
}();

inline bool is_name_char(char c) {
    return k_name_chars[static_cast<unsigned char>(c)];
}

// Why a well-formed fact cannot be taken, if it cannot. A command or face
// the program does not know would stop every drawing, or make Enter run
// whatever the dispatch does with the name's first letter.
template <class Fact>
std::optional<std::string> value_error(const Fact&) {
    return std::nullopt;
}

inline std::optional<std::string> value_error(const CommandActive& f) {
    if (is_command_name(f.name.text())) return std::nullopt;
    return "Unknown command name \"" + visible_text(f.name.text()) + "\".";
}

inline std::optional<std::string> value_error(const ViewShown& f) {
    if (is_face_name(f.face.text())) return std::nullopt;
    return "Unknown face name \"" + visible_text(f.face.text()) + "\".";
}

}  // namespace orbi::fact_text
