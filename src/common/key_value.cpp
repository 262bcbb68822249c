/*
 * Names key values for test messages.
 */
#include "common/key_value.h"

namespace orbi {

std::string to_string(const KeyValue& k) {
    // Indexed by tag number: slot 0 is unused because tags start at 1, and a tag out of range
    // falls back to "?".
    static const char* names[] = {"?",   "cr",  "esc",  "space", "break", "tab",  "btab",  "del",  "bdel",
                                  "ins", "end", "home", "up",    "down",  "left", "right", "char", "other"};
    auto i = static_cast<int>(k.tag);
    if (k.tag == KeyTag::ch) return std::string("char(") + static_cast<char>(k.c) + ")";
    return (i >= 0 && i <= 17) ? names[i] : "?";
}

}  // namespace orbi
