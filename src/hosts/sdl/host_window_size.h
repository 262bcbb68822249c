#pragma once
// The size the windowing system really gives a window, where SDL's own
// idea can be wrong: under X with no window manager, a full-screen request
// is refused in silence, yet SDL takes the window (and so its renderer's
// output) to be as large as the desktop from then on, even after leaving
// full screen again. Asking the X server is the only way to notice.
struct SDL_Window;

namespace orbi::sdl {

struct WindowSize {
    int w = 0, h = 0;
};

// True, with the size in pixels, when the window lives on an X display
// and the server answered; false elsewhere (Wayland, no Xlib), where SDL's
// size is the one to trust.
bool host_window_size(SDL_Window* window, WindowSize& size);

}  // namespace orbi::sdl
