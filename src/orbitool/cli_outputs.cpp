#include "orbitool/cli_outputs.h"

#include <unistd.h>

#include <iostream>

#include "files/atomic_file.h"
#include "orbitool/cli.h"
#include "orbitool/cli_inputs.h"
#include "orbitool/standard_streams.h"

namespace orbi::tool {
namespace {

// Whether a person reads `out`, who would get the bytes of a picture as
// escape sequences. Only the program's own standard output can be one.
bool shown_on_terminal(const std::ostream& out) {
    return &out == &std::cout && ::isatty(STDOUT_FILENO) == 1;
}

}  // namespace

Fail write_failure(const Error& e) {
    return Fail{k_exit_output, "cannot write the output: " + describe(e)};
}

VerbStatus write_output(const std::string& path, std::ostream& out, const std::string& bytes) {
    Status st =
        is_standard_stream(path) ? write_whole_result(out, bytes) : write_file_atomically(path, bytes);
    if (!st) return write_failure(st.error());
    return Ok{};
}

VerbStatus no_picture_on_terminal(const std::string& out_path, const std::ostream& out) {
    if (!is_standard_stream(out_path) || !shown_on_terminal(out)) return Ok{};
    return Fail{k_exit_usage,
                "the standard output is a terminal, which cannot show a PNG picture; send it to a file or "
                "a pipe (> out.png), or name the output file instead of -."};
}

}  // namespace orbi::tool
