#pragma once
// Moved to common/untrusted_text.h, the one escaper of untrusted text; this
// name stays only until the files that still include it are settled.
#include "common/untrusted_text.h"

namespace orbi::tool {
using orbi::json_string;
using orbi::json_string_cp437;
using orbi::terminal_text;
}  // namespace orbi::tool
