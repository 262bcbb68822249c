#pragma once
// What orbitool's verbs read: the model a verb is given, and the names and
// places their messages give inputs by.
#include <ostream>
#include <string>

#include "common/result.h"
#include "store/fact_store.h"

namespace orbi::tool {

// "FILE:LINE: message", "FILE: message" or the message alone, as much of
// the place as the error knows.
std::string describe(const Error& e);

// The name messages give an input named on the command line ("-" is the
// standard input's name).
std::string input_name(const std::string& path);

// The model as ORBILANE would load it, from the file or, for "-", the
// standard input: a file with states no command leaves behind is used
// repaired, and `err` is told so, as ORBILANE's pop-up tells its user. A
// failure's message is complete ("cannot read the model: ...").
Result<FactStore> read_model(const std::string& path, std::ostream& err);

}  // namespace orbi::tool
