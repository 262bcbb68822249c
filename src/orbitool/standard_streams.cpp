#include "orbitool/standard_streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include "dos/dos.h"

namespace orbi::tool {
namespace {

// The system's reason as a sentence, or `otherwise` when it gave none.
std::string reason(int err, const char* otherwise) {
    return err != 0 ? std::string(std::strerror(err)) + "." : std::string(otherwise);
}

}  // namespace

Result<std::string> read_standard_input() {
    try {
        // Read by descriptor, not through std::cin: the C library's stream
        // would take a read error for the end of the input.
        constexpr size_t k_piece = 256 * 1024;
        std::unique_ptr<char[]> buffer(new char[k_piece]);
        std::string text;
        for (;;) {
            const ssize_t n = ::read(STDIN_FILENO, buffer.get(), k_piece);
            if (n == 0) return text;
            if (n < 0) {
                if (errno == EINTR) continue;
                return Error{reason(errno, "The read failed."), k_standard_input_name};
            }
            if (static_cast<int64_t>(text.size()) + n > Dos::k_max_file_size)
                return Error{"The input is too large (more than 256 MB).", k_standard_input_name};
            text.append(buffer.get(), static_cast<size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        return Error{"Not enough memory to read the input.", k_standard_input_name};
    }
}

Status write_whole_result(std::ostream& out, std::string_view bytes) {
    // The standard streams go through the C library, which leaves the
    // system's reason in errno; a stream of our own leaves none, and the
    // message then has none either.
    errno = 0;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (out) out.flush();
    if (!out) return Error{reason(errno, "The write failed."), k_standard_output_name};
    return Ok{};
}

}  // namespace orbi::tool
