// Kept apart: Xlib's headers define macros (Status, None, Bool) that would
// clash with the rest of the program.
#include "hosts/sdl/host_window_size.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace orbi::sdl {

bool host_window_size(SDL_Window* window, WindowSize& size) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // SDL loads Xlib itself at run time; look the call up the same way so
    // this library needs no link against it.
    using GetGeometry =
        int (*)(Display*, Drawable, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
    static GetGeometry get_geometry = [] {
        void* lib = SDL_LoadObject("libX11.so.6");
        return lib ? reinterpret_cast<GetGeometry>(SDL_LoadFunction(lib, "XGetGeometry")) : nullptr;
    }();
    if (!get_geometry) return false;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!get_geometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth))
        return false;
    size.w = static_cast<int>(w);
    size.h = static_cast<int>(h);
    return size.w > 0 && size.h > 0;
#else
    (void)window;
    (void)size;
    return false;
#endif
}

}  // namespace orbi::sdl
