// The printer device against what a printer file can be: a regular file, a
// named pipe with or without a program reading it, a device; and a job that
// fails half-way.
#include "machine/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <thread>

#include "support/cli.h"

namespace fs = std::filesystem;

namespace orbi {
namespace {

using namespace std::chrono_literals;

using testing::file_bytes;

// A job larger than a pipe holds, so a writer to a pipe has to wait for its
// reader; every byte value occurs.
std::string job_of(size_t size, uint8_t salt) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 7 + salt) & 0xFF);
    return s;
}

void queue(Printer& p, const std::string& job) {
    for (char c : job) p.write(static_cast<uint8_t>(c));
}

// A program reading a named pipe: opened for reading before the printer
// opens it (as a spooler would be), then read on a thread until `stop_after`
// bytes have come, the writer has gone, or a few seconds have passed; then
// the reader closes its end.
class PipeReader {
public:
    PipeReader(const fs::path& fifo, size_t stop_after) {
        fd_ = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(fd_, 0) << "open the pipe for reading";
        thread_ = std::thread([this, stop_after] { run(stop_after); });
    }
    ~PipeReader() { finish(); }
    // What was read, once the reader has closed its end.
    std::string finish() {
        if (thread_.joinable()) thread_.join();
        return got_;
    }

private:
    void run(size_t stop_after) {
        struct Closer {
            int fd;
            ~Closer() {
                if (fd >= 0) ::close(fd);
            }
        } closer{fd_};
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        bool writer_seen = false;
        char buf[4096];
        while (got_.size() < stop_after && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            // Slow on purpose: the writer has to wait for room in the pipe.
            std::this_thread::sleep_for(1ms);
            const ssize_t n = ::read(fd_, buf, std::min(sizeof buf, stop_after - got_.size()));
            if (n > 0) {
                writer_seen = true;
                got_.append(buf, static_cast<size_t>(n));
            } else if (n == 0 && writer_seen) {
                return;
            }
        }
    }

    int fd_ = -1;
    std::string got_;
    std::thread thread_;
};

// flush() as the program calls it. With a reader of the test's own, the
// reader's end going away lets a waiting write go on. Without one, a flush
// that waits for a reader (instead of refusing a pipe nothing reads) is let
// go on here after a few seconds by opening and draining the pipe, so it
// succeeds and the case that wants a refusal fails on its result; a test
// never fails on how long a busy machine took.
Status flush_or_fail(Printer& p, bool has_reader = true) {
    auto done = std::async(std::launch::async, [&p] { return p.flush(); });
    if (!has_reader && done.wait_for(5s) == std::future_status::timeout) {
        const int fd = ::open(p.path().c_str(), O_RDONLY | O_NONBLOCK);
        char buf[4096];
        while (done.wait_for(10ms) == std::future_status::timeout)
            if (fd >= 0) (void)!::read(fd, buf, sizeof buf);
        if (fd >= 0) ::close(fd);
    }
    return done.get();
}

TEST(Printer, EveryKindOfPrinterFileTakesAJobOrSaysWhyAtOnce) {
    const std::string job = job_of(300 * 1024, 3);
    struct Case {
        const char* what;
        // Makes the printer file in `dir`; returns its path.
        std::function<fs::path(const fs::path& dir)> make;
        bool pipe_reader;     // a program reads the pipe while the job goes
        const char* message;  // in the failure message; nullptr: the job goes
    };
    const Case cases[] = {
        {"a regular file, appended to",
         [](const fs::path& d) {
             std::ofstream(d / "LPT1.PRN", std::ios::binary) << "earlier job";
             return d / "LPT1.PRN";
         },
         false, nullptr},
        {"a named pipe with a program reading it",
         [](const fs::path& d) {
             EXPECT_EQ(::mkfifo((d / "spool").c_str(), 0644), 0);
             return d / "spool";
         },
         true, nullptr},
        {"a named pipe that nothing reads",
         [](const fs::path& d) {
             EXPECT_EQ(::mkfifo((d / "spool").c_str(), 0644), 0);
             return d / "spool";
         },
         false, "named pipe that no program is reading"},
        {"a character device (a printer port)", [](const fs::path&) { return fs::path("/dev/null"); }, false,
         nullptr},
        {"a folder that does not exist", [](const fs::path& d) { return d / "none" / "LPT1.PRN"; }, false,
         "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = c.make(testing::fresh_dir("printer-kinds"));
        Printer p(path.string());
        queue(p, job);
        std::unique_ptr<PipeReader> reader;
        if (c.pipe_reader) reader = std::make_unique<PipeReader>(path, job.size());

        const Status st = flush_or_fail(p, reader != nullptr);
        EXPECT_EQ(p.pending(), 0u) << "the job is forgotten either way";
        if (c.message != nullptr) {
            ASSERT_FALSE(st.ok());
            EXPECT_NE(st.error().message.find(c.message), std::string::npos) << st.error().message;
            EXPECT_NE(st.error().message.find("Nothing was printed"), std::string::npos)
                << st.error().message;
            EXPECT_EQ(st.error().file, path.string());
            continue;
        }
        ASSERT_TRUE(st.ok()) << st.error().message;
        if (reader) {
            EXPECT_TRUE(reader->finish() == job) << "the reader got the whole job, in order";
        }
        if (fs::is_regular_file(path)) {
            EXPECT_TRUE(file_bytes(path) == "earlier job" + job) << "appended";
        }
    }
}

// What a printer file holds, and what its reader got, after job A went,
// job B failed half-way and job C went.
struct FailedJob {
    std::string message;  // of B's failure
    std::string file;     // the printer file after C
    std::string read;     // what a pipe's reader got of C
};

// A, B and C to a regular file in a child process whose files may grow to
// `limit` bytes (a full disk); SIGXFSZ is ignored, as the programs do, so
// the write past the limit fails with EFBIG. The limit goes away for C.
FailedJob regular_file_filling_up(const fs::path& path, const std::string& a, const std::string& b,
                                  const std::string& c, rlim_t limit) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{};
        ::getrlimit(RLIMIT_FSIZE, &lim);
        const rlimit unlimited = lim;
        lim.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lim);
        Printer p(path.string());
        queue(p, a);
        std::string report = p.flush().ok() ? "" : "A failed";
        queue(p, b);
        Status st = p.flush();
        report += st.ok() ? "B went" : st.error().message;
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        queue(p, c);
        if (!p.flush().ok()) report += " C failed";
        const ssize_t n = ::write(out[1], report.data(), report.size());
        ::_exit(n == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    ::close(out[1]);
    FailedJob r;
    char buf[512];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) r.message.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    r.file = file_bytes(path);
    return r;
}

// A, B and C to a named pipe whose reader goes away a little way into B
// (the writer gets EPIPE, and must not die of SIGPIPE); a new reader reads C.
FailedJob pipe_reader_leaving(const fs::path& fifo, const std::string& a, const std::string& b,
                              const std::string& c) {
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    FailedJob r;
    Printer p(fifo.string());
    {
        PipeReader reader(fifo, a.size());
        queue(p, a);
        EXPECT_TRUE(flush_or_fail(p).ok());
        EXPECT_TRUE(reader.finish() == a);
    }
    {
        PipeReader reader(fifo, 1000);
        queue(p, b);
        Status st = flush_or_fail(p);
        r.message = st.ok() ? "B went" : st.error().message;
    }
    PipeReader reader(fifo, c.size() + b.size());
    queue(p, c);
    EXPECT_TRUE(flush_or_fail(p).ok());
    r.read = reader.finish();
    return r;
}

TEST(Printer, AFailedJobIsNotLeftHalfWrittenNorSentAgain) {
    const std::string a = job_of(41884, 1), b = job_of(300 * 1024, 2), c = job_of(5000, 5);
    const auto dir = testing::fresh_dir("printer-fail");

    // The limit falls inside B.
    const FailedJob file = regular_file_filling_up(dir / "LPT1.PRN", a, b, c, a.size() + 20000);
    EXPECT_EQ(file.message,
              "Cannot write the printer file: File too large; the printer file is as it was "
              "before this print.");
    EXPECT_EQ(file.file.size(), a.size() + c.size());
    EXPECT_TRUE(file.file == a + c) << "B cut back, C after A, B not sent again";

    const FailedJob pipe = pipe_reader_leaving(dir / "spool", a, b, c);
    EXPECT_EQ(pipe.message, "Cannot write the printer file: Broken pipe; the page may be incomplete.");
    EXPECT_EQ(pipe.read.size(), c.size());
    EXPECT_TRUE(pipe.read == c) << "the next reader gets C alone";

    Printer full("/dev/full");
    queue(full, c);
    Status st = full.flush();
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().message,
              "Cannot write the printer file: No space left on device; the page may be "
              "incomplete.");
    EXPECT_EQ(full.pending(), 0u) << "dropped, not kept for the next print";
}

}  // namespace
}  // namespace orbi
