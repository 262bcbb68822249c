#include "commands/save_name.h"

namespace orbi {

std::optional<std::string> save_name_refusal(std::string_view typed) {
    const std::size_t slash = typed.rfind('/');
    const std::string_view own = slash == std::string_view::npos ? typed : typed.substr(slash + 1);
    // ".DAT" follows the name, so these are exactly the names whose file
    // would start with a dot.
    if (own.empty()) return "No file name was given; nothing was written.";
    if (own.front() == '.') return "That name would make a hidden file; nothing was written.";
    return std::nullopt;
}

}  // namespace orbi
