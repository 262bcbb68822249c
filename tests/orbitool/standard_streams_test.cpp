// "-" as a file name: orbitool reading a model or printer stream from a
// pipe, writing its result to one, and failing cleanly where the standard
// output is full, closed or a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "five_molecules.h"
#include "support/cli.h"
#include "orbitool/broken_pipe.h"

namespace orbi {
namespace {

namespace fs = std::filesystem;
using testing::k_five;
using testing::k_molecules;
using testing::k_tool;
using testing::file_bytes;
using testing::fresh_dir;
using testing::made_files;


// Where the run's standard output goes.
enum class Sink {
    file,         // .stdout in the run's folder, read back
    full,         // /dev/full: every write fails with ENOSPC
    closed_pipe,  // a pipe whose reader is gone before the run starts
    terminal,     // a pseudo-terminal nobody reads
};

struct PipedRun {
    int status = -1;
    std::string out, err;
};

// orbitool run in `dir` with `input` on its standard input through a pipe
// (or the file `input_path` opened there instead), its standard output to
// `sink`.
PipedRun run_piped(const std::vector<std::string>& args, const fs::path& dir, const std::string& input,
                   Sink sink = Sink::file, const char* input_path = nullptr) {
    // The test itself writes to a pipe a failed run may never read.
    const tool::BrokenPipeAsError no_sigpipe;
    int in[2], gone[2] = {-1, -1};
    if (::pipe(in) != 0) return {};
    if (sink == Sink::closed_pipe) {
        if (::pipe(gone) != 0) return {};
        ::close(gone[0]);
    }
    int terminal = -1;
    std::string terminal_name;
    if (sink == Sink::terminal) {
        terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) return {};
        terminal_name = ::ptsname(terminal);
    }
    const std::string out_path = (dir / ".stdout").string(), err_path = (dir / ".stderr").string();
    std::vector<std::string> all{k_tool};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        // SIGPIPE as a shell leaves it to a program, not held back as here.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        const int stdin_fd = input_path ? ::open(input_path, O_RDONLY) : in[0];
        int out = -1;
        switch (sink) {
            case Sink::file: out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); break;
            case Sink::full: out = ::open("/dev/full", O_WRONLY); break;
            case Sink::closed_pipe: out = gone[1]; break;
            case Sink::terminal: out = ::open(terminal_name.c_str(), O_WRONLY | O_NOCTTY); break;
        }
        const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (stdin_fd < 0 || out < 0 || err < 0) ::_exit(126);
        ::dup2(stdin_fd, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::close(in[1]);
        ::alarm(60);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    if (gone[1] >= 0) ::close(gone[1]);
    for (size_t at = 0; at < input.size();) {
        const ssize_t n = ::write(in[1], input.data() + at, input.size() - at);
        if (n <= 0) break;  // the run ended without reading it all
        at += static_cast<size_t>(n);
    }
    ::close(in[1]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    if (terminal >= 0) ::close(terminal);
    PipedRun r;
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    r.out = file_bytes(dir / ".stdout");
    r.err = file_bytes(dir / ".stderr");
    return r;
}

std::string molecule(const char* name) {
    return file_bytes(k_molecules / (std::string(name) + ".DAT"));
}


// The report names its model as given on the command line; all else must
// be the same whether the model came from a file or a pipe.
TEST(StandardInput, InfoFromAPipeSaysWhatInfoOfTheFileSays) {
    const auto dir = fresh_dir("stdin-info");
    for (const char* m : k_five) {
        fs::copy_file(k_molecules / (std::string(m) + ".DAT"), dir / "model.DAT",
                      fs::copy_options::overwrite_existing);
        for (const std::vector<std::string>& format : {std::vector<std::string>{}, {"--json"}}) {
            const std::string what = std::string(m) + (format.empty() ? "" : " --json");
            std::vector<std::string> from_file{"info", "model.DAT"}, from_pipe{"info", "-"};
            from_file.insert(from_file.end(), format.begin(), format.end());
            from_pipe.insert(from_pipe.end(), format.begin(), format.end());
            PipedRun file = run_piped(from_file, dir, "");
            PipedRun pipe = run_piped(from_pipe, dir, molecule(m));
            ASSERT_EQ(file.status, 0) << what << ": " << file.err;
            ASSERT_EQ(pipe.status, 0) << what << ": " << pipe.err;
            EXPECT_EQ(pipe.err, "") << what;
            const std::string named_file =
                format.empty() ? "Model:    model.DAT\n" : "\"file\": \"model.DAT\"";
            const std::string named_pipe = format.empty() ? "Model:    -\n" : "\"file\": \"-\"";
            const size_t at = file.out.find(named_file);
            ASSERT_NE(at, std::string::npos) << what << ": " << file.out;
            file.out.replace(at, named_file.size(), named_pipe);
            EXPECT_EQ(pipe.out, file.out) << what;
        }
    }
}

// Every verb that writes a file writes the same bytes to the standard
// output, from a model or stream read from a pipe or a file, and makes no
// file named "-".
TEST(StandardOutput, EachVerbWritesWhatItWouldWriteToAFile) {
    const auto dir = fresh_dir("stdout-same");
    fs::copy_file(k_molecules / "ethylene.DAT", dir / "m.DAT");
    // One column of needles on the first sheet, and with a form feed on two.
    const std::string one_sheet("\x1bK\x01\x00\xff\r\n", 7);
    std::ofstream(dir / "one.prn", std::ios::binary) << one_sheet;
    std::ofstream(dir / "two.prn", std::ios::binary) << one_sheet << "\f" << one_sheet;
    struct Case {
        std::vector<std::string> to_file;  // writes "out"
        std::vector<std::string> to_pipe;  // writes "-"
        std::string input;                 // for "-" as input
    };
    const std::string model = molecule("ethylene");
    const Case cases[] = {
        {{"export", "m.DAT", "out", "--format", "xyz"}, {"export", "m.DAT", "-", "--format", "xyz"}, ""},
        {{"export", "m.DAT", "out", "--format", "can"}, {"export", "-", "-", "--format", "can"}, model},
        {{"export", "m.DAT", "out", "--format", "cml"}, {"export", "-", "-", "--format", "cml"}, model},
        {{"render", "m.DAT", "out", "--mode", "6"}, {"render", "-", "-", "--mode", "6"}, model},
        {{"render", "m.DAT", "out", "--scale", "2"}, {"render", "m.DAT", "-", "--scale", "2"}, ""},
        {{"page", "one.prn", "out"}, {"page", "-", "-"}, one_sheet},
        {{"page", "two.prn", "out", "--strip"}, {"page", "two.prn", "-", "--strip"}, ""},
    };
    for (const auto& c : cases) {
        std::string what;
        for (const auto& a : c.to_pipe) what += a + " ";
        fs::remove(dir / "out");
        PipedRun file = run_piped(c.to_file, dir, "");
        ASSERT_EQ(file.status, 0) << what << file.err;
        const std::string want = file_bytes(dir / "out");
        ASSERT_FALSE(want.empty()) << what;
        fs::remove(dir / "out");
        PipedRun pipe = run_piped(c.to_pipe, dir, c.input);
        EXPECT_EQ(pipe.status, 0) << what << pipe.err;
        EXPECT_EQ(pipe.err, "") << what;
        EXPECT_TRUE(pipe.out == want) << what << ": differs from the file";
        EXPECT_EQ(made_files(dir), (std::set<std::string>{"m.DAT", "one.prn", "two.prn"})) << what;
    }
}

// A file that needed repairs is named in the warning as what it came from.
TEST(StandardInput, ARepairedModelIsNamedAsTheStandardInput) {
    const auto dir = fresh_dir("stdin-repaired");
    PipedRun r = run_piped({"export", "-", "-", "--format", "xyz"}, dir,
                           file_bytes(fs::path(ORBI_SOURCE_DIR) / "tests/scenarios/fixtures/tangled.DAT"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.rfind("orbitool: warning: standard input:10: The file was loaded with 6 repairs", 0), 0u)
        << r.err;
    EXPECT_EQ(r.out.substr(0, 2), "4\n") << r.out;
}

// "./-" is how a file named "-" is reached, for reading and for writing.
TEST(StandardOutput, AFileNamedDashIsReachedAsDotSlashDash) {
    const auto dir = fresh_dir("dot-slash-dash");
    fs::copy_file(k_molecules / "water.DAT", dir / "w.DAT");
    PipedRun wrote = run_piped({"export", "w.DAT", "./-", "--format", "xyz"}, dir, "");
    ASSERT_EQ(wrote.status, 0) << wrote.err;
    EXPECT_EQ(wrote.out, "");
    EXPECT_EQ(file_bytes(dir / "-").substr(0, 2), "3\n");
    fs::copy_file(dir / "w.DAT", dir / "-", fs::copy_options::overwrite_existing);
    PipedRun read = run_piped({"info", "./-"}, dir, "not a model");
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.out.find("Formula:  H2O"), std::string::npos) << read.out;
}

// Whatever stops a verb, the standard output gets nothing or, when the
// write itself fails, the run says so with status 4; never a death by
// SIGPIPE (status 141), never a file named "-".
TEST(StandardOutput, FailuresWriteNothingAndSayWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        Sink sink;
        int status;
        const char* message;
        const char* input_path = nullptr;
    };
    const std::string water = molecule("water");
    const std::string one_sheet("\x1bK\x01\x00\xff\r\n", 7);
    const std::string two_sheets = one_sheet + "\f" + one_sheet;
    const Case cases[] = {
        // No extension to take a format from: said before the input is read.
        {{"export", "w.DAT", "-"},
         "",
         Sink::file,
         2,
         "standard output has no extension to tell the format; add --format NAME"},
        {{"export", "-", "-"}, water, Sink::file, 2, "add --format NAME"},
        {{"import", "-", "OUT.DAT"},
         "O water\n",
         Sink::file,
         2,
         "the standard input has no extension to tell the format; add --format NAME"},
        {{"export", "w.DAT", "-", "--format", "nosuch"},
         "",
         Sink::file,
         2,
         "cannot write the format \"nosuch\""},
        // The input fails, or the conversion does: nothing is written.
        {{"info", "-"}, "chemical(a(1,\n", Sink::file, 3, "cannot read the model: standard input:1:"},
        {{"info", "-"}, "", Sink::file, 3, "cannot read the model: standard input: Is a directory.", "/"},
        {{"export", "-", "-", "--format", "sdf"},
         "chemical(a(1,\"Xx\",o(\"1s\",1,\"no\",0)))\natomlocation(1,l(0,0,0,1,0,0,0,2),1)\n",
         Sink::file,
         1,
         "Atom 1 has the unknown element \"Xx\"."},
        {{"export", "-", "-", "--format", "sdf"},
         "chemical(a(1,\"C \",o(\"2s\",2,\"no\",0)))\n",
         Sink::file,
         1,
         "standard input has no atom with a position; nothing to export."},
        {{"page", "-", "out.png"}, "", Sink::file, 3, "standard input is empty: nothing was printed."},
        {{"page", "-", "-"}, "\x1bq", Sink::file, 3, "standard input: Byte 0 of the printer stream"},
        {{"page", "-", "-"},
         two_sheets,
         Sink::file,
         2,
         "the stream fills 2 sheets and the standard output takes one picture; add --strip"},
        // The write fails: a full disk, a reader that is gone.
        {{"info", "w.DAT"},
         "",
         Sink::full,
         4,
         "cannot write the output: standard output: No space left on device."},
        {{"info", "-", "--json"}, water, Sink::full, 4, "No space left on device."},
        {{"export", "w.DAT", "-", "--format", "sdf"},
         "",
         Sink::full,
         4,
         "standard output: No space left on device."},
        {{"render", "w.DAT", "-"}, "", Sink::full, 4, "standard output: No space left on device."},
        {{"page", "-", "-"}, one_sheet, Sink::full, 4, "standard output: No space left on device."},
        {{"info", "w.DAT"},
         "",
         Sink::closed_pipe,
         4,
         "cannot write the output: standard output: Broken pipe."},
        {{"export", "-", "-", "--format", "mol2"},
         water,
         Sink::closed_pipe,
         4,
         "standard output: Broken pipe."},
        {{"render", "-", "-", "--scale", "4"}, water, Sink::closed_pipe, 4, "standard output: Broken pipe."},
        {{"page", "-", "-", "--strip"}, two_sheets, Sink::closed_pipe, 4, "standard output: Broken pipe."},
        {{"--help"}, "", Sink::closed_pipe, 4, "cannot write the standard output."},
        // A picture is not sent to a terminal.
        {{"render", "w.DAT", "-"},
         "",
         Sink::terminal,
         2,
         "the standard output is a terminal, which cannot show a PNG picture"},
        {{"page", "-", "-"}, one_sheet, Sink::terminal, 2, "cannot show a PNG picture"},
    };
    for (const auto& c : cases) {
        std::string what;
        for (const auto& a : c.args) what += a + " ";
        what += "(sink " + std::to_string(static_cast<int>(c.sink)) + ")";
        const auto dir = fresh_dir("stdout-fails");
        fs::copy_file(k_molecules / "water.DAT", dir / "w.DAT");
        PipedRun r = run_piped(c.args, dir, c.input, c.sink, c.input_path);
        EXPECT_EQ(r.status, c.status) << what << ": " << r.err;
        EXPECT_EQ(r.err.rfind("orbitool: ", 0), 0u) << what << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << what << "\n  got: " << r.err;
        EXPECT_EQ(r.out, "") << what;
        EXPECT_EQ(made_files(dir), std::set<std::string>{"w.DAT"}) << what << ": a file was written";
    }
}

}  // namespace
}  // namespace orbi
