#pragma once
// The window backend as a library loaded at run time (see
// app/support/window_backend.h). The name of the entry and its type are the
// contract between the two sides.
#include <cstddef>

#include "machine/backend.h"

extern "C" {
// A new window backend titled `title`, owned by the caller; null with the
// reason in `error` (always terminated) when no window can be opened.
orbi::Backend* orbi_create_window_backend(const char* title, char* error, std::size_t error_size);
}

namespace orbi {
inline constexpr const char* k_window_backend_entry = "orbi_create_window_backend";
using WindowBackendFactory = decltype(&orbi_create_window_backend);
}  // namespace orbi
