// A signal that ends the program during a save leaves no temporary file and
// ends it as before; a signal the program ignores or handles lets the save
// finish. Each case runs in a child process (a death test).
#include "files/save_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "files/output_files.h"
#include "support/cli.h"

namespace fs = std::filesystem;

namespace orbi {
namespace {

using testing::file_bytes;

std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

bool has_temporary(const fs::path& dir) {
    for (const std::string& name : names_in(dir))
        if (name.find(".tmp") != std::string::npos) return true;
    return false;
}

volatile sig_atomic_t g_handled = 0;
extern "C" void note_signal(int) {
    g_handled = 1;
}

// In the child: sets the signal's action, then saves, raising the signal
// between two pieces while the temporary file is there. Exit codes tell
// the parent what went otherwise than planned.
[[noreturn]] void save_raising(const fs::path& dir, int sig, void (*action)(int)) {
    ::signal(sig, action);
    Status st = write_file_atomically((dir / "M.DAT").string(), [&](const PieceSink& put) -> Status {
        put("new ");
        if (!has_temporary(dir)) std::_Exit(90);
        ::raise(sig);
        put("text\n");
        return Ok{};
    });
    if (!st.ok()) std::_Exit(91);
    struct sigaction after {};
    ::sigaction(sig, nullptr, &after);
    if (after.sa_handler != action) std::_Exit(92);  // the program's own action is back
    std::_Exit(g_handled ? 7 : 0);
}

TEST(SaveSignals, AnEndingSignalRemovesTheTemporaryFileAndEndsTheProgramAsBefore) {
    struct Case {
        const char* what;
        int sig;
        void (*action)(int);
        bool ends;      // killed by the signal
        int status;     // else the exit status
        bool replaced;  // the save went through
    };
    const Case cases[] = {
        {"SIGTERM", SIGTERM, SIG_DFL, true, 0, false},
        {"SIGHUP", SIGHUP, SIG_DFL, true, 0, false},
        {"SIGINT", SIGINT, SIG_DFL, true, 0, false},
        {"SIGHUP ignored, as under nohup", SIGHUP, SIG_IGN, false, 0, true},
        {"SIGINT handled by the program itself", SIGINT, note_signal, false, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = testing::fresh_dir("save-signal");
        std::ofstream(dir / "M.DAT", std::ios::binary) << "old text\n";
        if (c.ends) {
            EXPECT_EXIT(save_raising(dir, c.sig, c.action), ::testing::KilledBySignal(c.sig), "");
        } else {
            EXPECT_EXIT(save_raising(dir, c.sig, c.action), ::testing::ExitedWithCode(c.status), "");
        }
        EXPECT_EQ(names_in(dir), std::vector<std::string>{"M.DAT"}) << "no temporary file left";
        EXPECT_EQ(file_bytes(dir / "M.DAT"), c.replaced ? "new text\n" : "old text\n");
    }
}

// Several outputs staged together (a printed page's sheets): a signal while
// the third is written removes all three temporary files.
TEST(SaveSignals, StagedOutputsAreAllRemoved) {
    const fs::path dir = testing::fresh_dir("staged-signal");
    std::ofstream(dir / "P.PNG", std::ios::binary) << "old sheet\n";
    auto stage_three = [&] {
        ::signal(SIGTERM, SIG_DFL);
        OutputFiles sheets;
        for (const char* name : {"P.PNG", "P-2.PNG", "P-3.PNG"}) {
            Status st = sheets.add((dir / name).string(), [&](const PieceSink& put) -> Status {
                put("sheet ");
                if (std::string(name) == "P-3.PNG") ::raise(SIGTERM);
                put("text\n");
                return Ok{};
            });
            if (!st.ok()) std::_Exit(91);
        }
        std::_Exit(sheets.commit().ok() ? 0 : 92);
    };
    EXPECT_EXIT(stage_three(), ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"P.PNG"}) << "no temporary file left";
    EXPECT_EQ(file_bytes(dir / "P.PNG"), "old sheet\n");
}

// Outside a save, the three signals keep whatever action the program gave them.
TEST(SaveSignals, TheWatchPutsBackEveryAction) {
    struct sigaction before[3] = {};
    const int sigs[] = {SIGTERM, SIGHUP, SIGINT};
    ::signal(SIGHUP, SIG_IGN);
    for (int i = 0; i < 3; ++i) ::sigaction(sigs[i], nullptr, &before[i]);
    {
        HeldSignals held;
        TemporaryFileWatch watch("NOWHERE.tmp");
        struct sigaction during {};
        ::sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, SIG_DFL) << "a default action is replaced while a file is watched";
        ::sigaction(SIGHUP, nullptr, &during);
        EXPECT_EQ(during.sa_handler, SIG_IGN) << "an ignored signal stays ignored";
    }
    for (int i = 0; i < 3; ++i) {
        struct sigaction after {};
        ::sigaction(sigs[i], nullptr, &after);
        EXPECT_EQ(after.sa_handler, before[i].sa_handler) << "signal " << sigs[i];
    }
    ::signal(SIGHUP, SIG_DFL);
}

}  // namespace
}  // namespace orbi
