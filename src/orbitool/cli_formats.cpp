/*
 * Picks the Open Babel format id a verb reads or writes a file in. A --format option wins when
 * that way of use allows it; otherwise the path's extension decides, and "-" is refused because a
 * stream has no extension. k_reading and k_writing carry each way's message words and its two
 * checks.
 */
#include "orbitool/cli_formats.h"

#include "orbitool/babel/babel_bridge.h"
#include "orbitool/babel/babel_reader.h"
#include "orbitool/cli.h"
#include "orbitool/standard_streams.h"

namespace orbi::tool {

const FormatUse k_reading{"read", "input", can_read_format, readable_format_for_file_name};
const FormatUse k_writing{"write", "output", can_write_format, format_for_file_name};

VerbResult<std::string> format_id(const Parsed& p, const std::string& path, const FormatUse& use) {
    // Held as a std::string so the messages below can join it with +, as in does + "s".
    const std::string does = use.does;
    if (auto f = p.values.find("--format"); f != p.values.end()) {
        if (!use.can(f->second))
            return Fail{k_exit_usage, "Open Babel cannot " + does + " the format \"" + f->second + "\"."};
        return f->second;
    }
    // Reached only without --format, so "-" with --format NAME is accepted.
    if (is_standard_stream(path))
        return Fail{k_exit_usage, "the standard " + std::string(use.stream) +
                                      " has no extension to tell the format; add --format NAME "
                                      "(sdf, mol, xyz, pdb, cml, mol2, smi, ...)."};
    auto by_ext = use.by_name(path);
    if (!by_ext)
        return Fail{k_exit_usage, "cannot tell a format Open Babel " + does + "s from the name " + path +
                                      "; give one with --format NAME."};
    return *by_ext;
}

}  // namespace orbi::tool
