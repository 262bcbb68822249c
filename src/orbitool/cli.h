#pragma once
// orbitool's command line: the verbs export, info, render, page, import and
// compare, their options, messages and exit statuses. main() only hands over argv.
#include <ostream>
#include <string>
#include <vector>

namespace orbi::tool {

// Exit statuses, one per kind of failure, so scripts can tell them apart.
enum Exit : int {
    k_exit_ok = 0,
    k_exit_unusable = 1,    // the model holds nothing the output can be made of
    k_exit_usage = 2,       // unknown verb, option or format; missing or bad argument
    k_exit_input = 3,       // input missing, unreadable, or not a model / printer stream
    k_exit_output = 4,      // the output cannot be written
    k_exit_failed = 5,      // not enough memory, or a failure orbitool did not foresee
    k_exit_unrecorded = 6,  // import: a bond the model cannot record (without --keep-going)
};

// `args` without the program name. Results go to `out`, messages and
// warnings (each line starting "orbitool: ") to `err`, neither with a raw
// control byte in it. Nothing is written to any output file unless the whole
// result is ready, and no exception leaves: running out of memory, or any
// other throw, ends the verb with k_exit_failed and its message, every old
// output file as it was.
//
// A file name "-" is a standard stream: an input named so is read from the
// process's standard input, an output named so goes to `out`, whole, once it
// is ready (a result that fails writes nothing). A PNG is refused before
// any input is read when `out` is std::cout on a terminal. A write to `out`
// that fails, a closed pipe too, ends the verb with k_exit_output: SIGPIPE
// is held back in the calling thread while this runs (broken_pipe.h).
int run_orbitool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace orbi::tool
