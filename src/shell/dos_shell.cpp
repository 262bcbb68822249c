#include "dos/dos_shell.h"

#include <cstdlib>
#include <vector>

#include "hosts/input/key_script.h"
#include "dos/pc.h"
#include "shell/terminal_session.h"

namespace orbi {

Status run_dos_shell(Pc& pc, const ChildConfig& cfg) {
    TerminalSessionConfig tc;
    const char* sh = std::getenv("SHELL");
    tc.shell = sh && *sh ? sh : "/bin/sh";
    tc.greeting = k_shell_greeting;
    TextWindows& w = pc.windows;
    auto fail = [&w](const Error& e) {
        w.write("\n" + e.message);
        return e;
    };
    w.write(k_shell_greeting);
    if (cfg.headless) {
        // Headless, the shell is a child like any other: it is typed to from
        // the child key script, or from an empty one.
        tc.keys.source = ShellKeys::Source::script;
        if (!cfg.child_keys.empty()) {
            auto text = Dos::read_file(cfg.child_keys);
            if (!text) return fail(text.error());
            auto items = parse_key_script(*text, cfg.child_keys);
            if (!items) return fail(items.error());
            tc.keys.script = std::move(*items);
        }
    }

    // The shell takes the whole screen; ours comes back when it ends.
    std::vector<Cell> saved;
    saved.reserve(TextScreen::rows * TextScreen::cols);
    for (int r = 0; r < TextScreen::rows; ++r)
        for (int c = 0; c < TextScreen::cols; ++c) saved.push_back(pc.screen.get(r, c));
    struct Restore {
        Pc& pc;
        const std::vector<Cell>& cells;
        ~Restore() {
            size_t i = 0;
            for (int r = 0; r < TextScreen::rows; ++r)
                for (int c = 0; c < TextScreen::cols; ++c) pc.screen.put(r, c, cells[i++]);
        }
    };
    Status st = Ok{};
    {
        Restore restore{pc, saved};
        st = run_terminal_session(pc, tc);
    }
    if (!st) return fail(st.error());
    return Ok{};
}

}  // namespace orbi
