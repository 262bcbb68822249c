#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "common/cp437.h"
#include "platform/image.h"
#include "platform/pc.h"
#include "platform/sdl/sdl_keys.h"

namespace orbi {

namespace {

using namespace std::chrono_literals;

// The display refresh of the adapters the program was written for; page
// flips are shown on this beat so the viewer spins at the same speed on
// any host.
constexpr std::chrono::nanoseconds k_tick{1'000'000'000 / 70};
constexpr int k_initial_w = 960, k_initial_h = 720;
// The int 33h pointer lives in a 640 x 200 virtual screen whatever the mode.
constexpr int k_mouse_w = 640, k_mouse_h = 200;

static_assert(sizeof(Rgb) == 3, "frames are uploaded as packed RGB24");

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
        b->targets_supported_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
        b->max_texture_w_ = info.max_texture_width;
        b->max_texture_h_ = info.max_texture_height;
    }

    SDL_StartTextInput();
    b->tick_origin_ = Clock::now();
    b->needs_repaint_ = true;
    return b;
}

SdlBackend::~SdlBackend() {
    // Textures belong to the renderer, the renderer to the window, and all
    // of them must go before SDL itself.
    scaled_.reset();
    frame_.reset();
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
    present_if_due(pc);
    // The program tests for keys in a tight loop; a short nap when nothing
    // came keeps a core free without making typing feel slow.
    if (!input) std::this_thread::sleep_for(1ms);
}

void SdlBackend::visual_page_changed(Pc& pc) {
    auto since = Clock::now() - tick_origin_;
    auto next = tick_origin_ + (since / k_tick + 1) * k_tick;
    std::this_thread::sleep_until(next);
    show(pc);
}

void SdlBackend::idle(Pc& pc) {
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
    while (!save_pending_ && SDL_PollEvent(&ev)) delivered |= handle(pc, ev, deliver_input);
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
                    mouse_rest_x_ = mouse_rest_y_ = 0;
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
            // Every texture is gone; make them again from the next frame.
            scaled_.reset();
            frame_.reset();
            scaled_w_ = scaled_h_ = frame_w_ = frame_h_ = 0;
            have_frame_ = false;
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
    mouse_rest_x_ += xrel * static_cast<double>(k_mouse_w) / lb.w;
    mouse_rest_y_ += yrel * static_cast<double>(k_mouse_h) / lb.h;
    int dx = static_cast<int>(mouse_rest_x_);
    int dy = static_cast<int>(mouse_rest_y_);
    mouse_rest_x_ -= dx;
    mouse_rest_y_ -= dy;
    if (dx != 0 || dy != 0) pc.mouse.move_by(dx, dy);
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
        show(pc);
    } else if (needs_repaint_ && have_frame_) {
        draw();
    }
}

void SdlBackend::show(Pc& pc) {
    upload(pc.render());
    shown_generation_ = pc.generation();
    draw();
    last_present_ = Clock::now();
}

void SdlBackend::upload(const Image& frame) {
    if (frame.width <= 0 || frame.height <= 0) return;
    if (!frame_ || frame.width != frame_w_ || frame.height != frame_h_) {
        frame_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                       frame.width, frame.height));
        frame_w_ = frame_ ? frame.width : 0;
        frame_h_ = frame_ ? frame.height : 0;
        if (!frame_) {
            std::fprintf(stderr, "Cannot show the screen: %s\n", sdl_error().c_str());
            return;
        }
    }
    SDL_UpdateTexture(frame_.get(), nullptr, frame.pixels.data(), frame.width * 3);
    have_frame_ = true;
}

void SdlBackend::draw() {
    SDL_Renderer* r = renderer_.get();
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    Rect dst = letterbox(ow, oh);
    SDL_Texture* src = frame_.get();

    if (src && dst.w > 0 && dst.h > 0) {
        // Whole-factor enlargement first (nearest), then a smooth step down
        // to the exact rectangle: every source row gets the same height
        // give or take one blended line.
        int sx = std::max(1, (dst.w + frame_w_ - 1) / frame_w_);
        int sy = std::max(1, (dst.h + frame_h_ - 1) / frame_h_);
        if (max_texture_w_ > 0) sx = std::max(1, std::min(sx, max_texture_w_ / frame_w_));
        if (max_texture_h_ > 0) sy = std::max(1, std::min(sy, max_texture_h_ / frame_h_));
        bool enlarge = targets_supported_ && (sx > 1 || sy > 1);
        if (enlarge && (!scaled_ || scaled_w_ != frame_w_ * sx || scaled_h_ != frame_h_ * sy)) {
            scaled_.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                            frame_w_ * sx, frame_h_ * sy));
            scaled_w_ = scaled_ ? frame_w_ * sx : 0;
            scaled_h_ = scaled_ ? frame_h_ * sy : 0;
            if (scaled_) SDL_SetTextureScaleMode(scaled_.get(), SDL_ScaleModeLinear);
        }
        if (enlarge && scaled_ && SDL_SetRenderTarget(r, scaled_.get()) == 0) {
            SDL_SetTextureScaleMode(frame_.get(), SDL_ScaleModeNearest);
            SDL_RenderCopy(r, frame_.get(), nullptr, nullptr);
            src = scaled_.get();
        } else {
            // Shrinking (or no render targets): smoothing keeps thin lines.
            bool shrink = dst.w < frame_w_ && dst.h < frame_h_;
            SDL_SetTextureScaleMode(frame_.get(), shrink ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        }
    }

    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    if (src) {
        SDL_Rect d{dst.x, dst.y, dst.w, dst.h};
        SDL_RenderCopy(r, src, nullptr, &d);
    }
    SDL_RenderPresent(r);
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
    bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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
