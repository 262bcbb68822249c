#pragma once
// Whether bytes brought in from outside the programs (a file a person
// uploads into the page's folder) are a chemical file at all, before the
// programs are asked to read them: text whose every line that is not blank
// begins with the name of one of the eleven kinds and an opening
// parenthesis. A chemical file with a bad fact passes (the reader says
// what is wrong, with its line, when the file is read); a picture, a
// document or a program does not.
#include <optional>
#include <string>
#include <string_view>

namespace orbi {

// The reason the bytes are not a chemical file, for a message that names
// the file; nothing when they are one.
std::optional<std::string> not_a_chemical_file(std::string_view bytes);

}  // namespace orbi
