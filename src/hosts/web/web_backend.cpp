#include "hosts/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "hosts/input/script_player.h"
#include "machine/image.h"
#include "dos/pc.h"
#include "dos/text_dump.h"
#include "hosts/web/dom_keys.h"

// The page's half: web/page.js sets Module.orbiHost before the program
// starts. Each call does nothing when the page has not set it (a test page).
EM_JS(void, orbi_host_show_frame, (const uint8_t* rgba, int w, int h), {
    if (Module.orbiHost) Module.orbiHost.showFrame(HEAPU8.subarray(rgba, rgba + w * h * 4), w, h);
});
EM_JS(void, orbi_host_screen_text, (const char* utf8), {
    if (Module.orbiHost) Module.orbiHost.screenText(UTF8ToString(utf8));
});
EM_JS(void, orbi_host_screen_reading, (const char* json), {
    if (Module.orbiHost && Module.orbiHost.screenReading) Module.orbiHost.screenReading(UTF8ToString(json));
});
EM_JS(void, orbi_host_waiting, (int waiting, int at_command), {
    if (Module.orbiHost) Module.orbiHost.waiting(!!waiting, !!at_command);
});
EM_JS(void, orbi_host_full_screen, (), {
    if (Module.orbiHost) Module.orbiHost.fullScreen();
});
EM_JS(void, orbi_host_frame, (double work_ms), {
    if (Module.orbiHost) Module.orbiHost.frame(work_ms);
});
EM_ASYNC_JS(void, orbi_host_next_frame, (),
            { await new Promise(function(resolve) { requestAnimationFrame(function() { resolve(); }); }); });

namespace orbi {
namespace {

// How long the program sleeps when it waits for a key and none came.
constexpr int k_idle_sleep_ms = 8;
// While input flows (a key script), the page is drawn at most this often
// and given a turn at least this often, so it stays alive.
constexpr double k_show_every_ms = 250;
constexpr double k_yield_every_ms = 250;

int button_index(unsigned short dom_button) {
    switch (dom_button) {
        case 0: return 0;  // left
        case 2: return 1;  // right
        case 1: return 2;  // middle
        default: return -1;
    }
}

}  // namespace

void rgba_bytes(const Image& img, std::vector<uint8_t>& out) {
    out.resize(img.pixels.size() * 4);
    uint8_t* at = out.data();
    for (const Rgb& p : img.pixels) {
        at[0] = p.r;
        at[1] = p.g;
        at[2] = p.b;
        at[3] = 255;
        at += 4;
    }
}

WebBackend::WebBackend(std::string canvas, std::vector<ScriptItem> script)
    : canvas_(std::move(canvas)), script_(std::move(script)) {
    const char* c = canvas_.c_str();
    emscripten_set_keydown_callback(c, this, true, &WebBackend::on_key);
    emscripten_set_mousemove_callback(c, this, true, &WebBackend::on_mouse);
    emscripten_set_mousedown_callback(c, this, true, &WebBackend::on_mouse);
    emscripten_set_mouseup_callback(c, this, true, &WebBackend::on_mouse);
    emscripten_set_blur_callback(c, this, true, &WebBackend::on_blur);
    last_yield_ms_ = last_show_ms_ = emscripten_get_now();
}

WebBackend::~WebBackend() {
    const char* c = canvas_.c_str();
    emscripten_set_keydown_callback(c, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(c, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(c, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(c, nullptr, true, nullptr);
    emscripten_set_blur_callback(c, nullptr, true, nullptr);
}

int WebBackend::on_key(int, const EmscriptenKeyboardEvent* e, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    return b->take(web::key_action(e->key, e->code,
                                   {e->ctrlKey != 0, e->altKey != 0, e->metaKey != 0, e->shiftKey != 0}),
                   e->repeat != 0);
}

bool WebBackend::press(std::string_view key) {
    return take(web::key_action(key, "", {}), false);
}

bool WebBackend::take(const KeyAction& a, bool repeat) {
    using Kind = KeyAction::Kind;
    switch (a.kind) {
        case Kind::none:
        case Kind::save_screen: return false;  // the browser keeps it
        case Kind::toggle_full_screen:
            if (!repeat) orbi_host_full_screen();
            return true;
        case Kind::undo:
        case Kind::redo: {
            // The browser's own undo never sees it either.
            const auto action = a.kind == Kind::undo ? HostAction::undo : HostAction::redo;
            queue({Input::Kind::host_action, static_cast<uint8_t>(action)});
            return true;
        }
        case Kind::character: queue({Input::Kind::character, a.code}); return true;
        case Kind::extended: queue({Input::Kind::extended, a.code}); return true;
    }
    return false;
}

int WebBackend::on_mouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (!b->pointer_owned_) return false;
        // One sweep across the picture is one sweep across the virtual
        // screen, at any size the page gives the canvas.
        double w = 0, h = 0;
        emscripten_get_element_css_size(b->canvas_.c_str(), &w, &h);
        if (w <= 0 || h <= 0) return false;
        const MouseSteps steps =
            b->motion_.add(static_cast<double>(e->movementX), static_cast<double>(e->movementY), w, h);
        if (steps.dx != 0 || steps.dy != 0) b->queue({Input::Kind::motion, 0, steps.dx, steps.dy});
        return false;
    }
    const int button = button_index(e->button);
    if (button < 0) return false;
    if (!b->pointer_owned_) {
        // The page's click: neither its press nor its release is the
        // program's (a release is Enter to it).
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            b->claiming_buttons_ |= 1 << button;
        } else if (b->claiming_buttons_ & (1 << button)) {
            b->claiming_buttons_ &= ~(1 << button);
            if (b->claiming_buttons_ == 0) {
                b->pointer_owned_ = true;
                b->motion_.reset();
            }
        }
        return button == 1;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        b->held_buttons_ |= 1 << button;
        b->queue({Input::Kind::press, static_cast<uint8_t>(button)});
    } else {
        b->held_buttons_ &= ~(1 << button);
        b->queue({Input::Kind::release, static_cast<uint8_t>(button)});
    }
    // The right button would open the page's menu over the screen.
    return button == 1;
}

int WebBackend::on_blur(int, const EmscriptenFocusEvent*, void* self) {
    // Button-up events for whatever is held now go elsewhere; let go of it
    // all so nothing sticks.
    auto* b = static_cast<WebBackend*>(self);
    for (int button = 0; button < 3; ++button)
        if (b->held_buttons_ & (1 << button)) b->queue({Input::Kind::release, static_cast<uint8_t>(button)});
    b->held_buttons_ = 0;
    b->motion_.reset();
    b->claiming_buttons_ = 0;
    b->pointer_owned_ = false;
    return false;
}

void WebBackend::type(std::vector<ScriptItem> script) {
    if (script.empty()) return;
    script_.append(std::move(script));
    script_playing_ = true;
    set_waiting(false);
}

void WebBackend::queue(const Input& in) {
    pending_.push_back(in);
    set_waiting(false);
}

bool WebBackend::deliver(Pc& pc) {
    if (script_playing_) {
        const auto dump = [](Pc& p, const std::string& name) {
            // The page has no picture files of its own: the text dump only.
            if (Status st = write_text_dump(p, name + ".txt"); !st) p.output_not_written(st.error());
        };
        switch (play_script_step(pc, script_, dump)) {
            case ScriptStep::input:
            case ScriptStep::no_input: return true;
            case ScriptStep::used_up: script_playing_ = false; break;
        }
    }
    if (pending_.empty()) return false;
    while (!pending_.empty()) {
        const Input in = pending_.front();
        if (in.kind == Input::Kind::host_action) {
            // The program hears of Ctrl+Z or Ctrl+Y once it has taken every
            // key typed before it, and before any typed after it.
            if (pc.keyboard.has_key()) break;
            pending_.pop_front();
            pc.request_host_action(static_cast<HostAction>(in.code));
            break;
        }
        pending_.pop_front();
        switch (in.kind) {
            case Input::Kind::character: pc.keyboard.push_char(in.code); break;
            case Input::Kind::extended: pc.keyboard.push_extended(in.code); break;
            case Input::Kind::motion: pc.mouse.move_by(in.dx, in.dy); break;
            case Input::Kind::press: pc.mouse.press(in.code); break;
            case Input::Kind::release: pc.mouse.release(in.code); break;
            case Input::Kind::host_action: break;
        }
    }
    return true;
}

void WebBackend::poll(Pc& pc) {
    const bool animating = frame_since_poll_;
    frame_since_poll_ = false;
    if (deliver(pc)) {
        const double now = emscripten_get_now();
        if (now - last_show_ms_ >= k_show_every_ms) show_if_changed(pc);
        if (now - last_yield_ms_ >= k_yield_every_ms) yield_now();
        return;
    }
    show_if_changed(pc);
    // A program drawing frames has just had its turn at the frame wait.
    if (animating) return;
    // Time spent waiting is no frame's work.
    frame_work_started_ms_ = 0;
    set_waiting(true, pc.host_actions_open());
    emscripten_sleep(k_idle_sleep_ms);
    last_yield_ms_ = emscripten_get_now();
}

void WebBackend::visual_page_changed(Pc& pc) {
    if (script_playing_) {
        // A script runs as fast as headless; the person's frames are paced.
        show_if_changed(pc);
        return;
    }
    // The first frame after a wait has no measured start.
    const double work = frame_work_started_ms_ > 0 ? emscripten_get_now() - frame_work_started_ms_ : -1;
    orbi_host_next_frame();
    frame_work_started_ms_ = emscripten_get_now();
    last_yield_ms_ = frame_work_started_ms_;
    show(pc);
    if (work >= 0) orbi_host_frame(work);
    frame_since_poll_ = true;
}

void WebBackend::yield_now() {
    emscripten_sleep(0);
    last_yield_ms_ = emscripten_get_now();
}

void WebBackend::set_waiting(bool waiting, bool at_command) {
    if (waiting == waiting_) return;
    waiting_ = waiting;
    orbi_host_waiting(waiting, at_command);
}

void WebBackend::show_if_changed(Pc& pc) {
    if (shown_valid_ && shown_pc_ == &pc && shown_generation_ == pc.generation()) return;
    show(pc);
}

void WebBackend::show(Pc& pc) {
    const Image img = pc.render();
    rgba_bytes(img, rgba_);
    orbi_host_show_frame(rgba_.data(), img.width, img.height);
    if (!text_valid_ || shown_pc_ != &pc || shown_text_generation_ != pc.screen.generation()) {
        orbi_host_screen_text(pc.screen.dump_utf8().c_str());
        shown_text_generation_ = pc.screen.generation();
        text_valid_ = true;
    }
    if (describe_screen) {
        std::string described = describe_screen(pc);
        if (described != described_) {
            orbi_host_screen_reading(described.c_str());
            described_ = std::move(described);
        }
    }
    shown_pc_ = &pc;
    shown_generation_ = pc.generation();
    shown_valid_ = true;
    last_show_ms_ = emscripten_get_now();
}

}  // namespace orbi
