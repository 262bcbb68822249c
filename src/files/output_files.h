#pragma once
// Several output files put in place together, all or none: each is written
// whole to a temporary file beside its target first, and only when every
// one was written are they renamed over their targets. `orbitool page`
// writes a sheet per file this way, so a sheet that cannot be written
// leaves every old sheet as it was.
//
// write_file_atomically (atomic_file.h) is the case of one file. Each
// target's name is resolved as Dos::resolve does and through symbolic
// links, dangling ones too (the file they name is written, in its own
// folder, and the links stay links); a directory, a device or pipe, and a
// file without write permission for its owner are refused; a replaced file
// keeps its permissions, a new one gets 0666 less the umask. Errors carry
// the name as given. SIGTERM, SIGHUP or SIGINT while temporary files exist
// remove them before they end the program (save_signals.h).
// No fsync: a crash of the whole machine may still lose the new bytes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/piece_sink.h"
#include "common/result.h"
#include "files/save_signals.h"

namespace orbi {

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
        std::unique_ptr<TemporaryFileWatch> watch;
    };
    std::vector<Staged> staged_;
};

}  // namespace orbi
