#pragma once
// Writing a whole buffer to a file descriptor: write() may take part of it,
// or be interrupted by a signal, and both mean "go on".
#include <string_view>

namespace orbi {

// 0 when every byte was written, else the errno of the write that failed.
int write_all(int fd, std::string_view bytes);

}  // namespace orbi
