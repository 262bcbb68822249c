#pragma once
// The page a person uses in a browser: shows the emulated display in a
// canvas and turns the page's key, mouse and focus events into PC input.
//
// The program's busy key loop yields to the browser here: when no input is
// waiting, poll sleeps a few milliseconds (Asyncify unwinds the program's
// stack meanwhile), and the page's events arrive between sleeps. A changed
// screen is put into the canvas at most once a display frame while input
// flows, and at once when the program starts to wait. A visual-page change
// is shown at the next animation frame, which paces ROTASKOP's spin to the
// display.
//
// A key script given at the start (the page's keys= parameter) is typed
// first, as fast as the headless backend types it; the person's input
// follows. A script handed over later (type) plays the same way, after
// whatever is still waiting of the first. The page's own half (web/page.js) draws the frames it is given,
// keeps the folder in IndexedDB and tells tests when the program waits.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/backend.h"
#include "hosts/input/key_script.h"
#include "machine/key_action.h"
#include "machine/mouse_motion.h"

struct EmscriptenKeyboardEvent;
struct EmscriptenMouseEvent;
struct EmscriptenFocusEvent;

namespace orbi {

struct Image;

// `img` as the RGBA bytes the page's canvas takes (opaque), into `out`.
void rgba_bytes(const Image& img, std::vector<uint8_t>& out);

class WebBackend : public Backend {
public:
    // `canvas` is the CSS selector of the canvas the events come from.
    WebBackend(std::string canvas, std::vector<ScriptItem> script);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    void poll(Pc& pc) override;
    void visual_page_changed(Pc& pc) override;
    void machine_switched() override { shown_valid_ = text_valid_ = false; }
    bool has_mouse() const override { return true; }

    // Plays `script` as the keys= script plays, after what is left of it;
    // the person's keys wait until it is used up.
    void type(std::vector<ScriptItem> script);
    // The page handed the program something to do from outside its input
    // (Undo, Redo): it no longer waits.
    void woken() { set_waiting(false); }
    // A key from the page's own controls (the touch key strip, the
    // device's keyboard): a DOM key name or a character, taken through the
    // same table and queue as a key pressed on the screen. False when the
    // table has nothing for it.
    bool press(std::string_view key);

    // What the page's screen-reader mirror is told beside the text (a JSON
    // object), asked whenever the screen is shown; handed over when it
    // changed. Unset: nothing is told.
    std::function<std::string(const Pc&)> describe_screen;

private:
    struct Input {
        enum class Kind { character, extended, motion, press, release, host_action } kind;
        // character, scan code, button (0 left, 1 right, 2 middle), or HostAction
        uint8_t code = 0;
        int dx = 0, dy = 0;
    };

    static int on_key(int type, const EmscriptenKeyboardEvent* e, void* self);
    static int on_mouse(int type, const EmscriptenMouseEvent* e, void* self);
    static int on_blur(int type, const EmscriptenFocusEvent* e, void* self);

    bool take(const KeyAction& a, bool repeat);
    bool deliver(Pc& pc);
    void queue(const Input& in);
    void show_if_changed(Pc& pc);
    void show(Pc& pc);
    // `at_command`: whether the program, now waiting, waits for a command
    // key (the page offers Undo and Redo only then).
    void set_waiting(bool waiting, bool at_command = false);
    void yield_now();

    std::string canvas_;
    ScriptQueue script_;
    bool script_playing_ = true;
    std::deque<Input> pending_;
    // Buttons the page has seen go down and not up: released on focus loss.
    int held_buttons_ = 0;
    // The mouse is the program's only after the person has clicked (or
    // tapped) the focused screen: that click is the page's (it gives the
    // screen the focus, or says "this is where I work"), and a pointer
    // crossing the screen before it, or after the focus left, moves
    // nothing. The click's buttons, until they come up again:
    int claiming_buttons_ = 0;
    bool pointer_owned_ = false;
    // Pointer motion not yet worth a whole virtual-screen pixel.
    MouseMotion motion_;

    std::vector<uint8_t> rgba_;
    bool shown_valid_ = false;
    const Pc* shown_pc_ = nullptr;
    uint64_t shown_generation_ = 0;
    uint64_t shown_text_generation_ = 0;
    bool text_valid_ = false;
    std::string described_;
    double last_show_ms_ = 0;
    double last_yield_ms_ = 0;
    bool frame_since_poll_ = false;
    bool waiting_ = false;
    // When the program's work on the next animation frame began (0: not
    // animating), for the page's frame figures.
    double frame_work_started_ms_ = 0;
};

}  // namespace orbi
