#pragma once
// Several output files put in place together, all or none: each is written
// whole to a temporary file beside its target first, and only when every
// one was written are they renamed over their targets. `orbitool page`
// writes a sheet per file this way, so a sheet that cannot be written
// leaves every old sheet as it was.
//
// A target is treated as write_file_atomically treats one (files/
// atomic_file.h): its name resolved as Dos::resolve does and through
// symbolic links, refused when it is a directory, a device or pipe, or
// read-only, a replaced file keeping its permissions; errors carry the name
// as given. (This belongs beside write_file_atomically; it lives here
// until it moves there.)
#include <functional>
#include <string>
#include <vector>

#include "common/piece_sink.h"
#include "common/result.h"

namespace orbi::tool {

class OutputFiles {
public:
    OutputFiles() = default;
    // Removes every temporary file that was not renamed: dropped before
    // commit (a failure, an exception), the set leaves no trace.
    ~OutputFiles();
    OutputFiles(const OutputFiles&) = delete;
    OutputFiles& operator=(const OutputFiles&) = delete;

    // Writes the bytes `produce` hands to its sink into a new temporary file
    // beside `path`. Fails, leaving no temporary file of its own, when the
    // target is refused, the file cannot be made or written, or `produce`
    // fails (its error is returned).
    Status add(const std::string& path, const std::function<Status(const PieceSink&)>& produce);

    // Renames every temporary file over its target, in the order added. Only
    // a folder changed meanwhile makes a rename fail; the files renamed
    // before it stay new, the rest are removed.
    Status commit();

private:
    struct Staged {
        std::string name, target, temp;  // as given, resolved, temporary
    };
    std::vector<Staged> staged_;
};

}  // namespace orbi::tool
