#pragma once
// Where orbitool's verbs put a result: a file, written whole or not at all,
// or the standard output for "-".
#include <ostream>
#include <string>

#include "common/result.h"
#include "orbitool/verb_result.h"

namespace orbi::tool {

// The failure of a write: k_exit_output, "cannot write the output: " and
// the error with its place.
Fail write_failure(const Error& e);

// A whole result to its file, or to `out` for "-".
VerbStatus write_output(const std::string& path, std::ostream& out, const std::string& bytes);

// Bytes of a PNG would reach a terminal as escape sequences: refused (a
// usage failure) when `out_path` is "-" and `out` is std::cout on a
// terminal. Checked before any input is read.
VerbStatus no_picture_on_terminal(const std::string& out_path, const std::ostream& out);

}  // namespace orbi::tool
