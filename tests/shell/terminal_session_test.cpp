// The shell in the text screen: a real /bin/sh on a pseudo-terminal, typed
// to from key scripts, shown in the PC's cells. Every test runs under a
// watchdog: a session that hangs kills the test program instead.
#include "shell/terminal_session.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "dos/dos_rig.h"
#include "support/cli.h"
#include "support/harness.h"

namespace orbi {
namespace {

struct Watchdog {
    explicit Watchdog(unsigned seconds) {
        ::signal(SIGALRM, SIG_DFL);
        ::alarm(seconds);
    }
    ~Watchdog() { ::alarm(0); }
};

// Sets an environment variable for one test and puts the old value back.
struct ScopedEnv {
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

TerminalSessionConfig scripted_shell(const std::string& keys, const std::string& shell = "/bin/sh") {
    TerminalSessionConfig cfg;
    cfg.shell = shell;
    cfg.keys.source = ShellKeys::Source::script;
    cfg.keys.script = testing::script_or_die(keys);
    return cfg;
}

// The first screen row that starts with `prefix` (CP437 bytes), or -1.
int row_starting(const TextScreen& screen, const std::string& prefix) {
    for (int r = 0; r < TextScreen::rows; ++r)
        if (screen.row_text(r).rfind(prefix, 0) == 0) return r;
    return -1;
}

TEST(TerminalSession, TypedLinesRunAndTheirOutputShowsUntilExit) {
    Watchdog dog(30);
    testing::Harness h("");
    ASSERT_TRUE(h.pc.graphics.init({9, 2}, ""));
    ASSERT_TRUE(h.pc.graphics.in_graphics());
    auto cfg = scripted_shell("echo HELLO-ORBI<cr>exit<cr>");
    cfg.greeting = "Type EXIT to return from DOS";
    auto st = run_terminal_session(h.pc, cfg);
    ASSERT_TRUE(st.ok()) << st.error().message;
    EXPECT_EQ(row_starting(h.pc.screen, "Type EXIT to return from DOS"), 0) << h.pc.screen.dump_utf8();
    int out = row_starting(h.pc.screen, "HELLO-ORBI");
    EXPECT_GT(out, 0) << "the echoed line, below the command\n" << h.pc.screen.dump_utf8();
    EXPECT_NE(h.pc.screen.dump_utf8().find("echo HELLO-ORBI"), std::string::npos) << "the typed command";
    EXPECT_EQ(h.pc.screen.get(out, 0).attr, 7) << "default grey on black";
    EXPECT_FALSE(h.pc.graphics.in_graphics()) << "the shell is shown on the text screen";
}

TEST(TerminalSession, CharactersAndColoursBecomeCodePageCells) {
    Watchdog dog(30);
    testing::Harness h("");
    // printf's octal escapes: U+2500 (box line), U+00E9 (e acute), U+263A
    // (smiley, byte 1 on the PC), U+4E2D (no CP437 glyph); then SGR colours.
    auto cfg = scripted_shell(
        "printf 'M:\\342\\224\\200\\303\\251\\342\\230\\272\\344\\270\\255.\\n'<cr>"
        "printf 'C:\\033[31mR\\033[1;34mB\\033[0;7mV\\033[0;42mG\\033[38;5;226mX\\033[0m.\\n'<cr>"
        "exit<cr>");
    auto st = run_terminal_session(h.pc, cfg);
    ASSERT_TRUE(st.ok()) << st.error().message;
    const std::string dump = h.pc.screen.dump_utf8();
    int m = row_starting(h.pc.screen, "M:");
    int c = row_starting(h.pc.screen, "C:");
    ASSERT_GE(m, 0) << dump;
    ASSERT_GE(c, 0) << dump;
    struct Case {
        int row, col;
        uint8_t ch, attr;
        const char* what;
    };
    const Case cases[] = {
        {m, 2, 0xC4, 7, "box line U+2500"},
        {m, 3, 0x82, 7, "e acute"},
        {m, 4, 0x01, 7, "smiley"},
        {m, 5, '?', 7, "a wide character the code page lacks"},
        {m, 6, ' ', 7, "the right half of the wide character"},
        {m, 7, '.', 7, "after the wide character"},
        {c, 2, 'R', 0x04, "red"},
        {c, 3, 'B', 0x09, "bold blue is light blue"},
        {c, 4, 'V', 0x70, "reverse video"},
        {c, 5, 'G', 0x27, "green background"},
        {c, 6, 'X', 0x2E, "256-colour yellow is the nearest: yellow"},
        {c, 7, '.', 0x07, "reset"},
    };
    for (const auto& k : cases) {
        Cell cell = h.pc.screen.get(k.row, k.col);
        EXPECT_EQ(cell.ch, k.ch) << k.what << "\n" << dump;
        EXPECT_EQ(cell.attr, k.attr) << k.what;
    }
}

TEST(TerminalSession, ShellsThatDoNotEndByThemselvesAreEnded) {
    // A session that never ended would be caught by the watchdog; what is
    // checked is that each shell was ended and reaped, and what it showed.
    Watchdog dog(30);
    struct Case {
        const char* shell;
        const char* keys;
        const char* shown;  // on the screen when it ended; "" for nothing asked
        const char* what;
    };
    const Case cases[] = {
        {"/bin/sh", "", "", "no keys: end of input at once"},
        {"/bin/sh", "echo unfinished", "echo unfinished", "a partial line, then end of input"},
        {"yes", "", "y", "never quiet, never reads: hung up"},
    };
    for (const auto& c : cases) {
        testing::Harness h("");
        auto st = run_terminal_session(h.pc, scripted_shell(c.keys, c.shell));
        EXPECT_TRUE(st.ok()) << c.what;
        EXPECT_NE(h.pc.screen.dump_utf8().find(c.shown), std::string::npos) << c.what << "\n"
                                                                            << h.pc.screen.dump_utf8();
        // The shell is gone, not left running or a zombie: no child is left
        // to wait for.
        errno = 0;
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << c.what;
        EXPECT_EQ(errno, ECHILD) << c.what;
    }
}

TEST(TerminalSession, AShellThatCannotStartIsAnError) {
    Watchdog dog(30);
    testing::Harness h("");
    auto st = run_terminal_session(h.pc, scripted_shell("exit<cr>", "/nonexistent/orbi-shell"));
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().message.find("/nonexistent/orbi-shell"), std::string::npos) << st.error().message;
}

TEST(DosShell, TheEmptyLineRunsTheShellFromTheChildKeysAndGivesTheScreenBack) {
    Watchdog dog(30);
    ScopedEnv shell("SHELL", "/bin/sh");
    // Dumps of a child's script go to the current folder, shared by tests
    // running in parallel: the name is this process's own.
    auto dir = testing::fresh_dir("dos-shell");
    const std::string dump = "dos-shell-" + std::to_string(::getpid());
    std::ofstream(dir / "shell.keys") << "echo CHILD-KEYS<cr>\n<dump:" << dump << ">\nexit<cr>\n";
    testing::DosRig rig((dir / "shell.keys").string(), true);
    const std::string before = rig.h.pc.screen.dump_utf8();
    auto st = rig.dos->exec(rig.h.pc, "");
    ASSERT_TRUE(st.ok()) << st.error().message;

    std::ifstream in(dump + ".txt");
    std::string first, line;
    std::getline(in, first);
    EXPECT_EQ(first.rfind("Type EXIT to return from DOS", 0), 0u) << first;
    bool echoed = false;
    while (std::getline(in, line)) echoed |= line.rfind("CHILD-KEYS", 0) == 0;
    std::remove((dump + ".txt").c_str());
    std::remove((dump + ".png").c_str());
    EXPECT_TRUE(echoed) << "the shell ran the child script's line";

    // Our screen is back, with the greeting written in the window.
    const std::string after = rig.h.pc.screen.dump_utf8();
    EXPECT_NE(after.find("Type EXIT to return from DOS"), std::string::npos) << after;
    EXPECT_EQ(after.find("CHILD-KEYS"), std::string::npos) << after;
    EXPECT_EQ(before.substr(0, 81), after.substr(0, 81)) << "the command bar row as it was";
}

TEST(DosShell, FailuresAreSaidInTheWindowAndReturned) {
    Watchdog dog(30);
    struct Case {
        const char* shell;
        const char* child_keys;
        const char* in_message;
        const char* what;
    };
    const Case cases[] = {
        {"/nonexistent/orbi-shell", "", "/nonexistent/orbi-shell", "a missing shell"},
        {"/bin/sh", "/nonexistent/orbi.keys", "orbi.keys", "a missing child key script"},
    };
    for (const auto& c : cases) {
        ScopedEnv shell("SHELL", c.shell);
        testing::DosRig rig(c.child_keys, true);
        auto st = rig.dos->exec(rig.h.pc, "");
        ASSERT_FALSE(st.ok()) << c.what;
        std::string said = st.error().message + " " + st.error().file;
        EXPECT_NE(said.find(c.in_message), std::string::npos) << c.what << ": " << said;
        // Long enough to know the message, short enough not to wrap.
        EXPECT_NE(rig.h.pc.screen.dump_utf8().find(st.error().message.substr(0, 20)), std::string::npos)
            << c.what << ": the window says so\n"
            << rig.h.pc.screen.dump_utf8();
    }
}

}  // namespace
}  // namespace orbi
