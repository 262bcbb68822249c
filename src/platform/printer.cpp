#include "platform/printer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orbi {

Status Printer::flush() {
    if (pending_.empty()) return Ok{};
    std::FILE* f = std::fopen(path_.c_str(), "ab");
    if (!f) return Error{"Cannot open the printer file: " + std::string(std::strerror(errno)), path_, 0};
    size_t n = std::fwrite(pending_.data(), 1, pending_.size(), f);
    int close_rc = std::fclose(f);
    if (n != pending_.size() || close_rc != 0)
        return Error{"Cannot write the printer file: " + std::string(std::strerror(errno)), path_, 0};
    // The bytes are dropped only after both the write and the close succeed; an empty buffer never
    // opens the file.
    pending_.clear();
    return Ok{};
}

}  // namespace orbi
