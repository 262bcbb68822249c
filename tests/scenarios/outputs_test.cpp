// What the programs write for the person or script that runs them: the
// printer file, and the dumps asked for on the command line or in a key
// script. An output that cannot be written is said, loses nothing, and
// shows in the exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "scenario.h"

namespace orbi {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::fresh_dir;

using scenario::k_orbilane;
const std::string k_rotaskop = ORBI_BINARY_DIR "/rotaskop";

// One Print in the 640 x 480 mode sends this many bytes.
constexpr size_t k_print_bytes = 41884;

TEST(PrinterFile, APrintThatDoesNotFitIsCutBackAndSaidSo) {
    // Room for one print and a part of the second.
    const auto dir = fresh_dir("print-full");
    auto r =
        testing::run_cli(k_orbilane, {"--keys-text", "<cr>VPP<dump:message>x", "--text-dump", "screen.txt"},
                         dir, k_print_bytes + 8000);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::file_size(dir / "LPT1.PRN"), k_print_bytes)
        << "the second job cut back, and not sent again at the end";
    const std::string message = r.file("message.txt");
    EXPECT_NE(message.find("Cannot write the printer file: File too large; the printer"), std::string::npos)
        << message;
    EXPECT_NE(message.find("file is as it was before this print."), std::string::npos) << message;
}

TEST(PrinterFile, ANamedPipeThatNothingReadsIsSaidAtOnce) {
    const auto dir = fresh_dir("print-fifo");
    ASSERT_EQ(::mkfifo((dir / "spool").c_str(), 0644), 0);
    // Nothing ever opens the pipe for reading, so a program that waited for
    // a reader would wait for good: it is ended after 20 s, which shows as
    // status 142 (SIGALRM), not 0, and no message dump.
    auto r = testing::run_cli(k_orbilane, {"--keys-text", "<cr>VP<dump:message>x", "--printer", "spool"}, dir,
                              0, 20);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string message = r.file("message.txt");
    EXPECT_NE(message.find("File spool:"), std::string::npos) << message;
    EXPECT_NE(message.find("Cannot open the printer file: it is a named pipe that no"), std::string::npos)
        << message;
    EXPECT_NE(message.find("program is reading. Nothing was printed."), std::string::npos) << message;
}

TEST(Dumps, AnOutputNotWrittenEndsWithStatus4AndTheScriptGoesOn) {
    struct Case {
        const char* what;
        const std::string* program;
        std::vector<std::string> args;
        rlim_t file_size_limit;
        const char* stderr_names;  // nullptr: everything is written
    };
    const Case cases[] = {
        {"orbilane, all written",
         &k_orbilane,
         {"--dump-dir", "dumps", "--screenshot", "shot.png"},
         0,
         nullptr},
        {"orbilane, --text-dump into a missing folder",
         &k_orbilane,
         {"--text-dump", "none/screen.txt"},
         0,
         "none/screen.txt: Cannot write the text dump: No such file or directory."},
        {"orbilane, --screenshot into a missing folder",
         &k_orbilane,
         {"--screenshot", "none/shot.png"},
         0,
         "Cannot write none/shot.png: No such file or directory."},
        {"orbilane, <dump:> into a missing folder",
         &k_orbilane,
         {"--dump-dir", "none"},
         0,
         "none/early.txt: Cannot write the text dump"},
        {"orbilane, dumps on a full disk",
         &k_orbilane,
         {"--dump-dir", "dumps", "--screenshot", "shot.png"},
         1000,
         "dumps/early.txt: Cannot write the text dump: File too large."},
        {"rotaskop, all written", &k_rotaskop, {"--dump-dir", "dumps"}, 0, nullptr},
        {"rotaskop, --text-dump into a missing folder",
         &k_rotaskop,
         {"--text-dump", "none/screen.txt"},
         0,
         "none/screen.txt: Cannot write the text dump"},
        {"rotaskop, <dump:> into a missing folder",
         &k_rotaskop,
         {"--dump-dir", "none"},
         0,
         "none/early.txt: Cannot write the text dump"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = fresh_dir("dumps");
        fs::create_directory(dir / "dumps");
        const bool builder = c.program == &k_orbilane;
        // A dump before the first key; the builder then chooses its mode and
        // saves, which shows the script went on after a failed dump.
        std::vector<std::string> args{"--keys-text", builder ? "<dump:early><cr>W" : "<dump:early>"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = testing::run_cli(*c.program, args, dir, c.file_size_limit);
        if (builder) {
            EXPECT_TRUE(r.has("TEMP.DAT")) << "the keys after the dump ran";
        }
        if (c.stderr_names == nullptr) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
            continue;
        }
        EXPECT_EQ(r.status, 4) << r.err;
        const std::string program = builder ? "orbilane: " : "rotaskop: ";
        EXPECT_NE(r.err.find(program + c.stderr_names), std::string::npos) << r.err;
        if (c.file_size_limit > 0) {
            EXPECT_FALSE(r.has("dumps/early.txt")) << "no half dump left behind";
            EXPECT_FALSE(r.has("shot.png")) << "no half picture left behind";
        }
    }
}

TEST(Dumps, AFailedDumpInTheShellsScriptCountsToo) {
    // The shell started by Files, System is typed to from --child-keys; its
    // dump goes to the current folder, where files may not grow past 1000
    // bytes. The shell is a real one, whatever an earlier test of this
    // program set.
    ASSERT_EQ(::setenv("SHELL", "/bin/sh", 1), 0);
    const auto dir = fresh_dir("dumps-shell");
    std::ofstream(dir / "child.keys") << "echo hi<cr><dump:shell>exit<cr>";
    auto r =
        testing::run_cli(k_orbilane, {"--keys-text", "<cr>FSW", "--child-keys", "child.keys"}, dir, 1000);
    EXPECT_EQ(r.status, 4) << r.err;
    EXPECT_NE(r.err.find("orbilane: ./shell.txt: Cannot write the text dump: File too large."),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(r.has("TEMP.DAT")) << "the program went on after the shell";
}

}  // namespace
}  // namespace orbi
