#pragma once
// Which names Write Chemical File takes. The file is the typed name followed
// by ".DAT", used as typed: a folder in it is fine (DOS took paths too), but
// a file whose own name starts with a dot is hidden, and neither Read
// Chemical File nor the viewer would ever list it.
#include <optional>
#include <string>
#include <string_view>

namespace orbi {

// Why `typed` cannot be saved under, as a sentence for the error pop-up;
// nullopt when it can. Refused, judged by the part after the last '/' (the
// whole name when it has none):
//   - an empty part ("", "sub/"): "No file name was given; nothing was
//     written.";
//   - a part starting with '.' (".", "..", ".x", "sub/."): "That name
//     would make a hidden file; nothing was written.".
// Only '/' separates folders here; any other character is part of the name.
std::optional<std::string> save_name_refusal(std::string_view typed);

}  // namespace orbi
