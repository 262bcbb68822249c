#include "hosts/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "common/cp437.h"
#include "machine/image.h"
#include "dos/pc.h"
#include "hosts/sdl/host_window_size.h"
#include "hosts/sdl/sdl_keys.h"

namespace orbi {

namespace {

using namespace std::chrono_literals;

// The display refresh of the adapters the program was written for; page
// flips are shown on this beat so the viewer spins at the same speed on
// any host.
constexpr std::chrono::nanoseconds k_tick{1'000'000'000 / 70};
constexpr int k_initial_w = 960, k_initial_h = 720;

// How long a window manager gets to carry out a full-screen change before
// the window's real size is taken as its answer.
constexpr auto k_full_screen_wait = 500ms;

int button_index(uint8_t sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

std::string sdl_error() {
    const char* e = SDL_GetError();
    return (e && *e) ? e : "unknown SDL error";
}

}  // namespace

void SdlBackend::Deleter::operator()(SDL_Window* w) const {
    SDL_DestroyWindow(w);
}
void SdlBackend::Deleter::operator()(SDL_Renderer* r) const {
    SDL_DestroyRenderer(r);
}
void SdlBackend::Deleter::operator()(SDL_Texture* t) const {
    SDL_DestroyTexture(t);
}

Result<std::unique_ptr<SdlBackend>> SdlBackend::create(const std::string& title) {
    // Left to itself SDL tries every driver it knows and, finding no display,
    // settles on one that draws nowhere: the program would then wait for keys
    // nobody can type. Unless the user names a driver, try only the displays
    // the environment points at.
    if (!std::getenv("SDL_VIDEODRIVER")) {
        std::string drivers;
        if (std::getenv("DISPLAY")) drivers = "x11";
        if (std::getenv("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
        if (drivers.empty())
            return Error{"Cannot open a window: DISPLAY and WAYLAND_DISPLAY are not set.", "", 0};
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return Error{"Cannot open a window: the display cannot be reached (" + sdl_error() + ").", "", 0};
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->sdl_started_ = true;  // from here on the destructor shuts SDL down

    b->window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      k_initial_w, k_initial_h,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!b->window_) return Error{"Cannot open a window: " + sdl_error() + ".", "", 0};
    SDL_SetWindowMinimumSize(b->window_.get(), 320, 240);

    b->renderer_.reset(SDL_CreateRenderer(b->window_.get(), -1, 0));
    if (!b->renderer_) b->renderer_.reset(SDL_CreateRenderer(b->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!b->renderer_) return Error{"Cannot draw into the window: " + sdl_error() + ".", "", 0};

    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(b->renderer_.get(), &info) == 0) {
        b->max_texture_w_ = info.max_texture_width;
        b->max_texture_h_ = info.max_texture_height;
    }

    b->count_frames_ = std::getenv("ORBI_FRAME_STATS") != nullptr;
    SDL_StartTextInput();
    b->tick_origin_ = Clock::now();
    b->needs_repaint_ = true;
    return b;
}

SdlBackend::~SdlBackend() {
    if (count_frames_ && flips_shown_ > 0)
        std::fprintf(stderr, "frame stats: %lld page flips shown in %lld ticks\n",
                     static_cast<long long>(flips_shown_),
                     static_cast<long long>(last_flip_tick_ - first_flip_tick_ + 1));
    // Textures belong to the renderer, the renderer to the window, and all
    // of them must go before SDL itself.
    picture_.reset();
    renderer_.reset();
    window_.reset();
    if (sdl_started_) SDL_Quit();
}

void SdlBackend::poll(Pc& pc) {
    // F12 stopped the event pump; the program has now taken every key typed
    // before it and asks for more, so the picture is the one the user saw
    // coming.
    if (save_pending_) {
        save_pending_ = false;
        save_screen(pc);
    }
    bool input = pump(pc, true);
    // Ctrl+Z or Ctrl+Y stopped the pump. The program hears of it once it
    // has taken every key typed before it, and before any typed after it.
    if (host_key_ && !pc.keyboard.has_key()) {
        pc.request_host_action(*std::exchange(host_key_, std::nullopt));
        input = true;
    }
    present_if_due(pc);
    // The program tests for keys in a tight loop; a short nap when nothing
    // came keeps a core free without making typing feel slow.
    if (!input) std::this_thread::sleep_for(1ms);
}

void SdlBackend::visual_page_changed(Pc& pc) {
    // A flip is due one tick after the one before. One that comes a little
    // late (the host was busy) is shown at once and keeps its tick, so the
    // animation neither stutters nor slows; one more than a tick late, or
    // the first, starts afresh at the next tick.
    auto now = Clock::now();
    auto due = last_flip_due_ + k_tick;
    if (now >= due + k_tick || last_flip_due_ == Clock::time_point{})
        due = tick_origin_ + ((now - tick_origin_) / k_tick + 1) * k_tick;
    // Everything but the present is done before the tick, so the program
    // gets on with its next frame as soon as this one is up.
    prepare(pc);
    std::this_thread::sleep_until(due);
    present();
    last_flip_due_ = due;
    count_flip(due);
}

void SdlBackend::count_flip(Clock::time_point due) {
    if (!count_frames_) return;
    // The span runs from the tick the first flip was for to when the last
    // was really shown: a late flip lengthens it, never shortens it.
    if (flips_shown_ == 0) first_flip_tick_ = (due - tick_origin_) / k_tick;
    last_flip_tick_ = (Clock::now() - tick_origin_) / k_tick;
    ++flips_shown_;
}

void SdlBackend::idle(Pc& pc) {
    // Waiting for a child, the program is not at its command loop: an undo
    // typed just before the child started is dropped, not kept for its end.
    host_key_.reset();
    pump(pc, false);
    if (save_pending_) {
        save_pending_ = false;
        save_screen(pc);
    }
    present_if_due(pc);
    std::this_thread::sleep_for(5ms);
}

bool SdlBackend::pump(Pc& pc, bool deliver_input) {
    bool delivered = false;
    SDL_Event ev;
    while (!save_pending_ && !host_key_ && SDL_PollEvent(&ev)) delivered |= handle(pc, ev, deliver_input);
    return delivered;
}

bool SdlBackend::handle(Pc& pc, const SDL_Event& ev, bool deliver_input) {
    bool delivered = false;
    switch (ev.type) {
        case SDL_QUIT: close_requested(pc); break;
        case SDL_KEYDOWN: on_key_down(pc, ev, deliver_input, delivered); break;
        case SDL_TEXTINPUT:
            if (!deliver_input) break;
            for (char c : cp437::from_utf8(ev.text.text)) {
                pc.keyboard.push_char(static_cast<uint8_t>(c));
                delivered = true;
            }
            break;
        case SDL_MOUSEMOTION:
            if (!deliver_input) break;
            on_mouse_motion(pc, ev.motion.xrel, ev.motion.yrel);
            delivered = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int b = button_index(ev.button.button);
            if (!deliver_input || b < 0) break;
            if (ev.type == SDL_MOUSEBUTTONDOWN)
                pc.mouse.press(b);
            else
                pc.mouse.release(b);
            delivered = true;
            break;
        }
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Key-up and button-up events for whatever is held now
                    // go to another window; forget it all so nothing sticks.
                    SDL_ResetKeyboard();
                    release_mouse(pc);
                    mouse_motion_.reset();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED: needs_repaint_ = true; break;
                default: break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET: needs_repaint_ = true; break;
        case SDL_RENDER_DEVICE_RESET:
            // Every texture is gone; make the picture again from the frame.
            picture_.reset();
            picture_w_ = picture_h_ = 0;
            picture_stale_ = true;
            needs_repaint_ = true;
            break;
        default: break;
    }
    return delivered;
}

void SdlBackend::on_key_down(Pc& pc, const SDL_Event& ev, bool deliver_input, bool& delivered) {
    const SDL_Keysym& k = ev.key.keysym;
    sdl::KeyAction a = sdl::key_action(k.scancode, k.sym, sdl::key_mods(k.mod));
    using Kind = sdl::KeyAction::Kind;
    switch (a.kind) {
        case Kind::toggle_full_screen:
            if (!ev.key.repeat) toggle_full_screen();
            break;
        case Kind::save_screen:
            if (!ev.key.repeat) save_pending_ = true;
            break;
        case Kind::undo:
        case Kind::redo:
            // Held down, it goes on undoing, as in any editor. While the
            // program waits for a child it takes no host action.
            if (deliver_input) host_key_ = a.kind == Kind::undo ? HostAction::undo : HostAction::redo;
            break;
        case Kind::character:
            if (!deliver_input) break;
            pc.keyboard.push_char(a.code);
            delivered = true;
            break;
        case Kind::extended:
            if (!deliver_input) break;
            pc.keyboard.push_extended(a.code);
            delivered = true;
            break;
        case Kind::none: break;
    }
}

void SdlBackend::on_mouse_motion(Pc& pc, int xrel, int yrel) {
    // One sweep across the picture is one sweep across the virtual screen,
    // so the pointer keeps pace with the host pointer at any window size.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    Rect lb = letterbox(ww, wh);
    if (lb.w <= 0 || lb.h <= 0) return;
    const MouseSteps steps = mouse_motion_.add(xrel, yrel, lb.w, lb.h);
    if (steps.dx != 0 || steps.dy != 0) pc.mouse.move_by(steps.dx, steps.dy);
}

void SdlBackend::release_mouse(Pc& pc) {
    int held = pc.mouse.state().buttons;
    for (int b = 0; b < 3; ++b)
        if (held & (1 << b)) pc.mouse.release(b);
}

void SdlBackend::close_requested(Pc& pc) {
    // The program's exit action may itself wait for keys; a second close
    // while it does must not start it again.
    if (closing_) return;
    closing_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{closing_};
    pc.request_close();
}

void SdlBackend::present_if_due(Pc& pc) {
    bool changed = !have_frame_ || pc.generation() != shown_generation_;
    if (changed && Clock::now() - last_present_ >= k_tick) {
        prepare(pc);
        present();
    } else if (needs_repaint_ && have_frame_) {
        compose();
        present();
    }
}

void SdlBackend::prepare(Pc& pc) {
    frame_ = pc.render();
    shown_generation_ = pc.generation();
    have_frame_ = frame_.width > 0 && frame_.height > 0;
    picture_stale_ = true;
    compose();
}

void SdlBackend::compose() {
    // The window's size is taken as it is now, not as it was asked for.
    sync_window_size();
    SDL_Renderer* r = renderer_.get();
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    Rect dst = letterbox(ow, oh);
    // A renderer that cannot hold the whole rectangle gets the largest
    // picture it can, and stretches that.
    int pw = max_texture_w_ > 0 ? std::min(dst.w, max_texture_w_) : dst.w;
    int ph = max_texture_h_ > 0 ? std::min(dst.h, max_texture_h_) : dst.h;

    if (have_frame_ && pw > 0 && ph > 0 && (!picture_ || pw != picture_w_ || ph != picture_h_)) {
        picture_.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, pw, ph));
        picture_w_ = picture_ ? pw : 0;
        picture_h_ = picture_ ? ph : 0;
        picture_stale_ = true;
        if (!picture_) std::fprintf(stderr, "Cannot show the screen: %s\n", sdl_error().c_str());
    }
    if (picture_ && picture_stale_) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(picture_.get(), nullptr, &pixels, &pitch) == 0) {
            scaler_.scale(frame_, picture_w_, picture_h_, static_cast<uint32_t*>(pixels), pitch);
            SDL_UnlockTexture(picture_.get());
            picture_stale_ = false;
        }
    }

    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    if (picture_ && have_frame_ && dst.w > 0 && dst.h > 0) {
        SDL_Rect d{dst.x, dst.y, dst.w, dst.h};
        SDL_RenderCopy(r, picture_.get(), nullptr, &d);
    }
}

void SdlBackend::present() {
    SDL_RenderPresent(renderer_.get());
    last_present_ = Clock::now();
    needs_repaint_ = false;
}

SdlBackend::Rect SdlBackend::letterbox(int w, int h) {
    Rect r;
    if (w <= 0 || h <= 0) return r;
    if (static_cast<int64_t>(w) * 3 > static_cast<int64_t>(h) * 4) {
        r.h = h;
        r.w = h * 4 / 3;
    } else {
        r.w = w;
        r.h = w * 3 / 4;
    }
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
}

void SdlBackend::toggle_full_screen() {
    SDL_Window* w = window_.get();
    bool full = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The window manager answers in its own time, and SDL has already
    // taken the new size as granted: wait until the real window has it.
    // When it never does, the request was refused and sync_window_size
    // puts SDL right.
    auto until = Clock::now() + k_full_screen_wait;
    sdl::WindowSize real;
    while (sdl::host_window_size(w, real) && Clock::now() < until) {
        int sw = 0, sh = 0;
        SDL_GetWindowSize(w, &sw, &sh);
        if (real.w == sw && real.h == sh) break;
        std::this_thread::sleep_for(10ms);
    }
    needs_repaint_ = true;
}

void SdlBackend::sync_window_size() {
    SDL_Window* w = window_.get();
    sdl::WindowSize real;
    if (!sdl::host_window_size(w, real)) return;
    int sw = 0, sh = 0;
    SDL_GetWindowSize(w, &sw, &sh);
    if (real.w == sw && real.h == sh) return;
    if (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(w, 0);
    SDL_SetWindowSize(w, real.w, real.h);
    needs_repaint_ = true;
}

void SdlBackend::save_screen(Pc& pc) {
    for (int n = 1; n <= 9999; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "ORBI%04d.PNG", n);
        std::error_code ec;
        if (std::filesystem::exists(name, ec) || ec) continue;
        Status st = write_png(pc.render(), name);
        if (st)
            std::fprintf(stderr, "Screen saved as %s\n", name);
        else
            std::fprintf(stderr, "Cannot save the screen: %s\n", st.error().message.c_str());
        return;
    }
    std::fprintf(stderr, "Cannot save the screen: ORBI0001.PNG to ORBI9999.PNG all exist.\n");
}

}  // namespace orbi
