/*
 * Writes the screen's UTF-8 dump to a file and deletes the file on any failure.
 */
#include "dos/text_dump.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "dos/pc.h"

namespace orbi {

Status write_text_dump(const Pc& pc, const std::string& path) {
    const std::string text = pc.screen.dump_utf8();
    auto failed = [&path] {
        return Error{"Cannot write the text dump: " + std::string(std::strerror(errno)) + ".", path, 0};
    };
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return failed();
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose may change errno, so the write's own cause is kept for the message.
    const int write_errno = errno;
    const bool closed = std::fclose(f) == 0;
    if (written && closed) return Ok{};
    // A failed write is reported with its own errno; otherwise the close's errno stands.
    if (!written) errno = write_errno;
    Error e = failed();
    // Half a dump would pass for a whole one.
    std::remove(path.c_str());
    return e;
}

}  // namespace orbi
