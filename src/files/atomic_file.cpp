/*
 * Both atomic writes go through an OutputFiles holding this one file, which commit puts in place.
 */
#include "files/atomic_file.h"

#include "files/output_files.h"

namespace orbi {

Status write_file_atomically(const std::string& path, const std::string& bytes) {
    return write_file_atomically(path, [&](const PieceSink& put) -> Status {
        put(bytes);
        return Ok{};
    });
}

Status write_file_atomically(const std::string& path,
                             const std::function<Status(const PieceSink&)>& produce) {
    OutputFiles file;
    Status made = file.add(path, produce);
    // When add fails, commit is never reached.
    if (!made) return made;
    return file.commit();
}

}  // namespace orbi
