#pragma once
// The window a person uses: shows the emulated display at 4:3 in a
// resizable window and turns host keys and mouse motion into PC input.
//
// Platform keys never reach the program: Alt+Enter toggles full screen, F12
// saves the current screen as ORBInnnn.PNG in the current directory (the
// next unused number) once the program has taken the keys typed before it.
// The picture always fits the window the program really has, also when a
// full-screen request was refused.
// Closing the window calls Pc::request_close (which ends by throwing
// ProgramEnd through poll/idle).
//
// With ORBI_FRAME_STATS set in the environment, the window writes
// "frame stats: N page flips shown in K ticks" on standard error when it
// closes (K: the 70 Hz ticks from the first flip to the last); the window
// benchmark (bench/window_bench.sh) reads it.
//
// The SDL types are only forward-declared here so the application that
// picks this backend does not see SDL headers.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/result.h"
#include "machine/backend.h"
#include "machine/host_action.h"
#include "machine/image.h"
#include "machine/mouse_motion.h"
#include "hosts/sdl/sharp_scaler.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace orbi {

class SdlBackend : public Backend {
public:
    // Opens the window (960 x 720 at first). Fails when there is no display
    // or SDL cannot make a renderer; the error says why.
    static Result<std::unique_ptr<SdlBackend>> create(const std::string& title);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Never blocks longer than about a millisecond.
    void poll(Pc& pc) override;
    // Waits for the next 70 Hz tick, then shows the new page; a flip that
    // comes a little late for its tick is shown at once.
    void visual_page_changed(Pc& pc) override;
    // Keeps the window alive while a child program runs; keys typed into
    // this window meanwhile are dropped, as the child would have had them.
    void idle(Pc& pc) override;
    bool has_mouse() const override { return true; }

private:
    using Clock = std::chrono::steady_clock;
    struct Deleter {
        void operator()(SDL_Window* w) const;
        void operator()(SDL_Renderer* r) const;
        void operator()(SDL_Texture* t) const;
    };
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    SdlBackend() = default;

    // Handles waiting events (all of them, or up to an F12, Ctrl+Z or
    // Ctrl+Y); true when keyboard or mouse input was delivered to the PC.
    bool pump(Pc& pc, bool deliver_input);
    bool handle(Pc& pc, const SDL_Event& ev, bool deliver_input);
    void on_key_down(Pc& pc, const SDL_Event& ev, bool deliver_input, bool& delivered);
    void on_mouse_motion(Pc& pc, int xrel, int yrel);
    void release_mouse(Pc& pc);
    void close_requested(Pc& pc);

    // Shows a new frame when the picture changed and the display is due,
    // or the old one again when the window needs repainting.
    void present_if_due(Pc& pc);
    // Takes the PC's picture and puts it, scaled, into the renderer's back
    // buffer; present() then shows it. Split so the scaling is done before
    // waiting for the tick and only presenting is left after it.
    void prepare(Pc& pc);
    void compose();
    void present();
    void toggle_full_screen();
    // Makes SDL's idea of the window's size the real one (see
    // host_window_size.h); a refused full-screen request is undone.
    void sync_window_size();
    void save_screen(Pc& pc);
    void count_flip(Clock::time_point due);

    // The 4:3 rectangle inside a w x h area, centred.
    static Rect letterbox(int w, int h);

    std::unique_ptr<SDL_Window, Deleter> window_;
    std::unique_ptr<SDL_Renderer, Deleter> renderer_;
    // The last frame at the mode's own size, and that frame scaled to the
    // window's 4:3 rectangle (scaled again only for a new frame or a new
    // rectangle; see sharp_scaler.h for the look).
    Image frame_;
    SharpScaler scaler_;
    std::unique_ptr<SDL_Texture, Deleter> picture_;
    int picture_w_ = 0, picture_h_ = 0;
    bool picture_stale_ = true;
    int max_texture_w_ = 0, max_texture_h_ = 0;

    uint64_t shown_generation_ = 0;
    bool have_frame_ = false;
    bool needs_repaint_ = false;
    Clock::time_point last_present_{};
    Clock::time_point tick_origin_{};
    // The tick the last page flip was shown for.
    Clock::time_point last_flip_due_{};

    // Host pointer motion not yet worth a whole virtual-screen pixel.
    MouseMotion mouse_motion_;
    bool closing_ = false;
    // F12 seen; events after it wait in SDL's queue until the save is done.
    bool save_pending_ = false;
    // Ctrl+Z or Ctrl+Y seen; events after it wait in SDL's queue until the
    // program has taken the action or refused it.
    std::optional<HostAction> host_key_;
    bool sdl_started_ = false;

    // For ORBI_FRAME_STATS (see the top of this file).
    bool count_frames_ = false;
    int64_t flips_shown_ = 0, first_flip_tick_ = 0, last_flip_tick_ = 0;
};

}  // namespace orbi
