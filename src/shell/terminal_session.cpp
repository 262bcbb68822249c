#include "shell/terminal_session.h"

#include <vterm.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include "common/cp437.h"
#include "hosts/headless/headless_backend.h"
#include "hosts/input/script_player.h"
#include "dos/pc.h"
#include "shell/pty_process.h"

namespace orbi {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto k_quiet = std::chrono::milliseconds(k_quiet_ms);
constexpr auto k_max_wait = std::chrono::milliseconds(k_max_wait_ms);
// How long one turn of the loop waits for the shell's output.
constexpr auto k_turn = 10ms;
// A hung-up shell that is still there after this is killed.
constexpr auto k_kill_after = 1s;
// Output still arriving after the shell has ended (from what it left
// running) is not waited for beyond this many reads.
constexpr int k_max_drain_reads = 64;

// The terminal's colours 0..7 are black, red, green, yellow, blue, magenta,
// cyan, white; the PC's are black, blue, green, cyan, red, magenta, brown,
// grey.
constexpr std::array<uint8_t, 8> k_ansi_to_pc = {0, 4, 2, 6, 1, 5, 3, 7};

uint8_t nearest_pc_colour(int r, int g, int b) {
    uint8_t best = 0;
    int best_d = -1;
    for (size_t i = 0; i < k_pc_colours.size(); ++i) {
        int dr = r - k_pc_colours[i].r, dg = g - k_pc_colours[i].g, db = b - k_pc_colours[i].b;
        int d = dr * dr + dg * dg + db * db;
        if (best_d < 0 || d < best_d) {
            best_d = d;
            best = static_cast<uint8_t>(i);
        }
    }
    return best;
}

std::optional<VTermKey> vterm_key(uint8_t scan_code) {
    switch (scan_code) {
        case scan::up: return VTERM_KEY_UP;
        case scan::down: return VTERM_KEY_DOWN;
        case scan::left: return VTERM_KEY_LEFT;
        case scan::right: return VTERM_KEY_RIGHT;
        case scan::home: return VTERM_KEY_HOME;
        case scan::end: return VTERM_KEY_END;
        case scan::pgup: return VTERM_KEY_PAGEUP;
        case scan::pgdn: return VTERM_KEY_PAGEDOWN;
        case scan::ins: return VTERM_KEY_INS;
        case scan::del: return VTERM_KEY_DEL;
        default: break;
    }
    if (scan_code >= scan::f1 && scan_code <= scan::f10)
        return static_cast<VTermKey>(VTERM_KEY_FUNCTION(scan_code - scan::f1 + 1));
    return std::nullopt;
}

// The terminal emulator: takes the shell's output, keeps the screen, and
// turns keys into the bytes the shell reads (including its answers to the
// shell's queries, which go the same way).
class Terminal {
public:
    Terminal(int rows, int cols) : vt_(vterm_new(rows, cols)), rows_(rows), cols_(cols) {
        vterm_set_utf8(vt_.get(), 1);
        vterm_output_set_callback(vt_.get(), &Terminal::on_output, this);
        screen_ = vterm_obtain_screen(vt_.get());
        callbacks_.settermprop = &Terminal::on_termprop;
        vterm_screen_set_callbacks(screen_, &callbacks_, this);
        vterm_screen_enable_altscreen(screen_, 1);
        vterm_screen_reset(screen_, 1);
    }

    void feed(const std::string& bytes) {
        if (!bytes.empty()) vterm_input_write(vt_.get(), bytes.data(), bytes.size());
    }

    void type(uint8_t c) {
        switch (c) {
            case 13: vterm_keyboard_key(vt_.get(), VTERM_KEY_ENTER, VTERM_MOD_NONE); return;
            case 8: vterm_keyboard_key(vt_.get(), VTERM_KEY_BACKSPACE, VTERM_MOD_NONE); return;
            case 9: vterm_keyboard_key(vt_.get(), VTERM_KEY_TAB, VTERM_MOD_NONE); return;
            case 27: vterm_keyboard_key(vt_.get(), VTERM_KEY_ESCAPE, VTERM_MOD_NONE); return;
            default: break;
        }
        // Control characters (Ctrl-C is 3) go as they are; the code page's
        // glyphs for them are for showing, not typing.
        char32_t cp = (c < 0x20 || c == 0x7F) ? c : cp437::to_unicode(c);
        vterm_keyboard_unichar(vt_.get(), static_cast<uint32_t>(cp), VTERM_MOD_NONE);
    }

    void type_extended(uint8_t scan_code) {
        if (auto k = vterm_key(scan_code)) vterm_keyboard_key(vt_.get(), *k, VTERM_MOD_NONE);
    }

    // Bytes for the shell since the last call.
    std::string take_output() { return std::exchange(output_, {}); }

    void show(TextScreen& screen) const {
        VTermPos cursor{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &cursor);
        for (int r = 0; r < rows_ && r < TextScreen::rows; ++r) {
            for (int c = 0; c < cols_ && c < TextScreen::cols; ++c) {
                Cell cell = pc_cell(VTermPos{r, c});
                if (cursor_visible_ && cursor.row == r && cursor.col == c)
                    cell.attr = static_cast<uint8_t>(((cell.attr & 0x07) << 4) | ((cell.attr >> 4) & 0x07));
                screen.put(r, c, cell);
            }
        }
    }

private:
    struct Free {
        void operator()(VTerm* vt) const { vterm_free(vt); }
    };

    static int on_termprop(VTermProp prop, VTermValue* val, void* user) {
        if (prop == VTERM_PROP_CURSORVISIBLE)
            static_cast<Terminal*>(user)->cursor_visible_ = val->boolean != 0;
        return 1;
    }
    static void on_output(const char* s, size_t len, void* user) {
        static_cast<Terminal*>(user)->output_.append(s, len);
    }

    uint8_t pc_colour(VTermColor col, bool foreground) const {
        if (foreground && VTERM_COLOR_IS_DEFAULT_FG(&col)) return 7;
        if (!foreground && VTERM_COLOR_IS_DEFAULT_BG(&col)) return 0;
        if (VTERM_COLOR_IS_INDEXED(&col) && col.indexed.idx < 16) {
            uint8_t i = col.indexed.idx;
            return static_cast<uint8_t>(k_ansi_to_pc[i & 7] | (i & 8));
        }
        vterm_screen_convert_color_to_rgb(screen_, &col);
        return nearest_pc_colour(col.rgb.red, col.rgb.green, col.rgb.blue);
    }

    Cell pc_cell(VTermPos pos) const {
        VTermScreenCell vc{};
        Cell cell{' ', 7};
        if (!vterm_screen_get_cell(screen_, pos, &vc)) return cell;
        char32_t cp = vc.chars[0];
        // No character, or the right half of a wide one.
        if (cp == 0 || cp > 0x10FFFF) {
            cell.ch = ' ';
        } else {
            auto b = cp437::from_unicode(cp);
            cell.ch = b ? *b : '?';
        }
        uint8_t fg = pc_colour(vc.fg, true);
        uint8_t bg = pc_colour(vc.bg, false);
        if (vc.attrs.bold && fg < 8) fg = static_cast<uint8_t>(fg | 8);
        if (vc.attrs.reverse) std::swap(fg, bg);
        cell.attr = static_cast<uint8_t>(((bg & 0x07) << 4) | (fg & 0x0F));
        return cell;
    }

    std::unique_ptr<VTerm, Free> vt_;
    VTermScreen* screen_ = nullptr;
    VTermScreenCallbacks callbacks_{};
    int rows_, cols_;
    bool cursor_visible_ = true;
    std::string output_;
};

// Types a key script to a shell that waits for it (see ShellKeys::script).
class ScriptTypist {
public:
    explicit ScriptTypist(const ShellKeys& keys) : items_(keys.script), dump_dir_(keys.dump_dir) {}

    // Called at a quiet point (see ShellKeys::script). Returns true when
    // something was typed or time was let pass (a new quiet period starts).
    bool at_quiet_point(Pc& pc, Terminal& term, PtyProcess& shell) {
        using K = ScriptItem::Kind;
        while (!items_.empty()) {
            ScriptItem& it = items_.front();
            switch (it.kind) {
                case K::dump: {
                    auto st = write_dumps(pc, dump_dir_, it.name);
                    if (!st) pc.output_not_written(st.error());
                    items_.pop_front();
                    continue;
                }
                case K::click:
                case K::move: items_.pop_front(); continue;
                case K::host_action:
                    say_host_action_dropped(pc, it);
                    items_.pop_front();
                    continue;
                case K::frames:
                    if (it.count <= 0 || --it.count == 0) items_.pop_front();
                    return true;
                case K::key:
                case K::extended_key: type_turn(term); return true;
            }
        }
        if (eofs_sent_ < k_eof_tries) {
            term.type(4);  // Ctrl-D
            ++eofs_sent_;
            return true;
        }
        if (!hung_up_) {
            shell.hang_up();
            hung_up_ = true;
            hung_up_at_ = Clock::now();
        } else if (!killed_ && Clock::now() - hung_up_at_ >= k_kill_after) {
            shell.kill();
            killed_ = true;
        }
        return false;
    }

private:
    // The keys up to and including the next Enter or extended key, as a
    // person types a line or presses one key and then watches.
    void type_turn(Terminal& term) {
        using K = ScriptItem::Kind;
        while (!items_.empty()) {
            const ScriptItem it = items_.front();
            if (it.kind != K::key && it.kind != K::extended_key) return;
            items_.pop_front();
            if (it.kind == K::extended_key) {
                term.type_extended(it.code);
                return;
            }
            term.type(it.code);
            if (it.code == 13) return;
        }
    }

    ScriptQueue items_;
    std::string dump_dir_;
    int eofs_sent_ = 0;
    bool hung_up_ = false;
    bool killed_ = false;
    Clock::time_point hung_up_at_{};
};

}  // namespace

Status run_terminal_session(Pc& pc, const TerminalSessionConfig& cfg) {
    PtyProcess::Options opt;
    opt.program = cfg.shell;
    opt.rows = TextScreen::rows;
    opt.cols = TextScreen::cols;
    opt.term = "xterm";
    auto started = PtyProcess::start(opt);
    if (!started) return started.error();
    PtyProcess& shell = *started;

    Terminal term(TextScreen::rows, TextScreen::cols);
    if (!cfg.greeting.empty()) term.feed(cp437::to_utf8(cfg.greeting) + "\r\n");
    pc.graphics.restore_crt_mode();
    term.show(pc.screen);

    const bool scripted = cfg.keys.source == ShellKeys::Source::script;
    ScriptTypist typist(cfg.keys);
    auto last_output = Clock::now();
    auto last_step = last_output;

    for (;;) {
        std::string out = shell.read(k_turn);
        if (!out.empty()) {
            term.feed(out);
            term.show(pc.screen);
            last_output = Clock::now();
        }
        if (shell.exited()) {
            // What it wrote just before it went.
            for (int i = 0; i < k_max_drain_reads; ++i) {
                std::string rest = shell.read(0ms);
                if (rest.empty()) break;
                term.feed(rest);
            }
            term.show(pc.screen);
            break;
        }
        if (scripted) {
            auto now = Clock::now();
            if ((now - last_output >= k_quiet || now - last_step >= k_max_wait) &&
                typist.at_quiet_point(pc, term, shell))
                last_output = last_step = Clock::now();
            pc.backend().idle(pc);
        } else {
            while (pc.key_waiting()) {
                uint8_t c = pc.keyboard.pop();
                if (c == 0)
                    term.type_extended(pc.read_char());
                else
                    term.type(c);
            }
        }
        // Keys, and the terminal's answers to the shell's queries.
        shell.write(term.take_output());
    }
    return Ok{};
}

}  // namespace orbi
