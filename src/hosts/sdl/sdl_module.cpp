// The entry the programs look up when they load this library for a window:
// the programs themselves do not link the display libraries, so a headless
// run never loads them.
#include "hosts/sdl/sdl_module.h"

#include <cstdio>
#include <exception>

#include "hosts/sdl/sdl_backend.h"

extern "C" orbi::Backend* orbi_create_window_backend(const char* title, char* error, std::size_t error_size) {
    try {
        auto sdl = orbi::SdlBackend::create(title);
        if (sdl) return sdl->release();
        std::snprintf(error, error_size, "%s", sdl.error().message.c_str());
    } catch (const std::exception& e) {
        std::snprintf(error, error_size, "%s", e.what());
    }
    return nullptr;
}
