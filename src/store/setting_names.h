#pragma once
// The values the single-valued settings may take: the command names in the
// order of the command bar, and the faces in their order. A chemical file
// carries them as text, so a loaded value is checked against these lists.
#include <string_view>

namespace orbi {

inline constexpr const char* k_command_names[10] = {"Atom ", "Bond ", "Hybrd", "Ioniz", "Print",
                                                    "Clear", "View ", "Move ", "Files", "Setup"};
inline constexpr const char* k_faces[6] = {"Fnt", "Top", "Rht", "Lft", "Bot", "Bak"};

constexpr bool is_command_name(std::string_view name) {
    for (const char* c : k_command_names)
        if (name == c) return true;
    return false;
}

constexpr bool is_face_name(std::string_view name) {
    for (const char* f : k_faces)
        if (name == f) return true;
    return false;
}

}  // namespace orbi
