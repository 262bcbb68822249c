#include "files/atomic_file.h"

#include "files/output_files.h"

namespace orbi {

Status write_file_atomically(const std::string& path, const std::string& bytes) {
    return write_file_atomically(path, [&](const PieceSink& put) { put(bytes); });
}

Status write_file_atomically(const std::string& path, const std::function<void(const PieceSink&)>& produce) {
    OutputFiles file;
    Status made = file.add(path, [&](const PieceSink& put) -> Status {
        produce(put);
        return Ok{};
    });
    if (!made) return made;
    return file.commit();
}

}  // namespace orbi
