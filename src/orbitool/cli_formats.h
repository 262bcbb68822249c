#pragma once
// Which Open Babel format a verb reads or writes: the one --format names, or
// else the one the file name's extension names.
#include <optional>
#include <string>

#include "orbitool/cli_parser.h"
#include "orbitool/verb_result.h"

namespace orbi::tool {

// Which way a verb uses a format: the words its messages take and what
// Open Babel is asked.
struct FormatUse {
    const char* does;    // "read", "write"
    const char* stream;  // the standard stream "-" stands for: "input", "output"
    bool (*can)(const std::string& id);
    std::optional<std::string> (*by_name)(const std::string& path);
};
extern const FormatUse k_reading;
extern const FormatUse k_writing;

// The format id for `path`, the file read or written in that format; a
// usage failure when --format names one Open Babel cannot use that way, or
// when there is no --format and the name tells none. Checked before any
// input is read.
VerbResult<std::string> format_id(const Parsed& p, const std::string& path, const FormatUse& use);

}  // namespace orbi::tool
