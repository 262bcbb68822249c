#pragma once
// "-" in place of a file name: the standard input for what a verb reads,
// the standard output for what it writes, as every Unix tool has it. A file
// that is really named "-" is reached as "./-".
#include <ostream>
#include <string>
#include <string_view>

#include "common/result.h"

namespace orbi::tool {

// The name that stands for a standard stream.
inline bool is_standard_stream(const std::string& name) {
    return name == "-";
}

// The names the messages give the standard streams, in place of a file's.
inline constexpr const char* k_standard_input_name = "standard input";
inline constexpr const char* k_standard_output_name = "standard output";

// Everything the process's standard input (descriptor 0) holds, read to its
// end: a pipe, a file, a terminal until its end-of-file key. Fails, with
// k_standard_input_name as the file, when reading fails (the system's
// reason) or past Dos::k_max_file_size bytes, which no model or printer
// stream comes near; what was read is dropped then.
Result<std::string> read_standard_input();

// Hands `bytes`, a result that is complete, to `out` in one write and
// flushes it, so a reader gets all of it or, when the write fails at once,
// none. Fails when any of it could not be written: a closed pipe (with
// BrokenPipeAsError alive, rather than a SIGPIPE), a full disk, an output
// error; the message gives the system's reason where `out` is a standard
// stream.
Status write_whole_result(std::ostream& out, std::string_view bytes);

}  // namespace orbi::tool
