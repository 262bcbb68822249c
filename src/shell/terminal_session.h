#pragma once
// A shell shown in the emulated 80 x 25 text screen, as a terminal window
// shows one: the shell runs on a pseudo-terminal of 25 rows and 80 columns
// (TERM=xterm), a terminal emulator keeps its screen, and after every batch
// of output that screen is copied into the PC's text cells. Keys typed at
// the PC go to the shell. The session lasts until the shell ends.
//
// The cells: characters through code page 437 ('?' where it has none, a
// blank for the right half of a wide character); the terminal's 16 colours
// become the PC's (default grey on black is attribute 7; bold brightens the
// eight dark colours; other colours take the nearest of the 16); the
// cursor, while the terminal shows it, is its cell with foreground and
// background exchanged. The session writes straight into the cells, past
// the text windows, and shows the text screen; it leaves both as the shell
// left them (the caller restores what it needs).
//
// Keys: characters as they are (code page 437 as UTF-8, control characters
// raw; Enter sends CR, Backspace DEL, Esc and Tab themselves); the extended
// keys (arrows, Home, End, PgUp, PgDn, Ins, Del, F1..F10) as the terminal
// sends them in its current mode, so full-screen programs work.
#include <string>
#include <vector>

#include "common/result.h"
#include "hosts/input/key_script.h"

namespace orbi {

class Pc;

// Where the shell's keys come from.
struct ShellKeys {
    enum class Source {
        // Typed by the person at the PC's keyboard, passed on as they come.
        // Asking the backend for them also keeps its window alive.
        keyboard,
        // A key script, for a shell started headless. The shell is typed
        // to only while it waits: after it has printed nothing for
        // k_quiet_ms (or, if it never stops printing, k_max_wait_ms after
        // the last step), the keys up to and including the next Enter or
        // extended key are typed at once. <frames:N> lets N more quiet periods pass;
        // <dump:NAME> writes the screen's dumps into dump_dir at that quiet
        // point; mouse items are passed over (the shell has no mouse).
        // When the script is used up the shell gets end of input (Ctrl-D)
        // at each of up to k_eof_tries quiet points; if it is still there
        // at the next, its terminal is hung up (SIGHUP), and a second after
        // that it is killed. So a shell that reads its input to the end
        // ends by itself, and any other is ended in bounded time.
        // Items left when the shell ends by itself are not used.
        script,
    };
    Source source = Source::keyboard;
    std::vector<ScriptItem> script;
    std::string dump_dir;  // "" = current directory
};

struct TerminalSessionConfig {
    // The program to run: a path, or a name looked up on PATH; run as
    // argv {shell}, never through a shell string.
    std::string shell = "/bin/sh";
    // A line (code page 437) shown above the shell's first output; "" for
    // none.
    std::string greeting;
    ShellKeys keys;
};

// How long the shell must have been silent for a key script to type to it.
inline constexpr int k_quiet_ms = 100;
// A shell that never falls silent gets its next keys after this long.
inline constexpr int k_max_wait_ms = 500;
// How many end-of-input keys a scripted shell gets before its hang-up.
inline constexpr int k_eof_tries = 3;

// Runs the shell until it ends (its exit status is not ours to judge).
// Fails when the shell cannot be started (no pseudo-terminal, fork or exec
// failed); nothing has been drawn then. A ProgramEnd thrown by the backend
// (the window closed, the script of the keyboard used up) passes through
// after the shell has been hung up and reaped.
Status run_terminal_session(Pc& pc, const TerminalSessionConfig& cfg);

}  // namespace orbi
