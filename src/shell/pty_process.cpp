#include "shell/pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace orbi {
namespace {

using namespace std::chrono_literals;

// How long a hung-up program gets to end on its own before it is killed.
constexpr auto k_hangup_grace = 500ms;
// One read takes at most this much: a program that writes as fast as we
// read must not keep the caller's loop from its other work.
constexpr size_t k_max_read = 64 * 1024;

bool is_executable_file(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

// The path execve gets. Looked up here, before the fork, because the child
// of a program with threads (the window's) may only make async-signal-safe
// calls until it executes. A name not found stays as it is and execve
// reports it.
std::string program_path(const std::string& program) {
    if (program.find('/') != std::string::npos) return program;
    const char* path = std::getenv("PATH");
    std::stringstream ss(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(ss, dir, ':')) {
        if (dir.empty()) dir = ".";
        std::string p = dir + "/" + program;
        if (is_executable_file(p)) return p;
    }
    return program;
}

bool has_name(const char* entry, const char* name) {
    size_t n = std::strlen(name);
    return std::strncmp(entry, name, n) == 0 && entry[n] == '=';
}

std::vector<std::string> child_environment(const PtyProcess::Options& opt) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e)
        if (!has_name(*e, "TERM") && !has_name(*e, "LINES") && !has_name(*e, "COLUMNS")) env.emplace_back(*e);
    env.push_back("TERM=" + opt.term);
    env.push_back("LINES=" + std::to_string(opt.rows));
    env.push_back("COLUMNS=" + std::to_string(opt.cols));
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (auto& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void exec_child(const char* path, char* const argv[], char* const envp[], int report_fd) {
    // Signals we ignore or block would stay ignored or blocked in the shell
    // and in everything it runs (Ctrl-C would do nothing).
    for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGHUP, SIGCHLD, SIGTSTP, SIGTTIN, SIGTTOU})
        ::signal(sig, SIG_DFL);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // Descriptors of ours (the window's, open files) are no business of
    // the shell's.
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    ::execve(path, argv, envp);
    int err = errno;
    ssize_t n = ::write(report_fd, &err, sizeof err);
    (void)n;
    ::_exit(127);
}

}  // namespace

Result<PtyProcess> PtyProcess::start(const Options& opt) {
    std::string path = program_path(opt.program);
    std::vector<std::string> args{opt.program};
    std::vector<std::string> env = child_environment(opt);
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);

    // The child reports a failed exec through this pipe; a successful exec
    // closes it (close-on-exec) and the parent reads end of file.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return Error{"Cannot start the shell " + opt.program + ": " + std::strerror(errno) + "."};

    struct winsize ws {};
    ws.ws_row = static_cast<unsigned short>(opt.rows);
    ws.ws_col = static_cast<unsigned short>(opt.cols);
    int master = -1;
    pid_t pid = ::forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) {
        int err = errno;
        ::close(report[0]);
        ::close(report[1]);
        return Error{"Cannot open a terminal for the shell: " + std::string(std::strerror(err)) + "."};
    }
    if (pid == 0) {
        ::close(report[0]);
        exec_child(path.c_str(), argv.data(), envp.data(), report[1]);
    }
    ::close(report[1]);
    int err = 0;
    ssize_t n;
    do n = ::read(report[0], &err, sizeof err);
    while (n < 0 && errno == EINTR);
    ::close(report[0]);
    if (n == static_cast<ssize_t>(sizeof err)) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ::close(master);
        return Error{"Cannot start the shell " + opt.program + ": " + std::strerror(err) + "."};
    }
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    return PtyProcess(pid, master);
}

PtyProcess::PtyProcess(PtyProcess&& other) noexcept
    : pid_(other.pid_), master_(other.master_), reaped_(other.reaped_), pending_(std::move(other.pending_)) {
    other.pid_ = -1;
    other.master_ = -1;
    other.reaped_ = true;
}

PtyProcess::~PtyProcess() {
    if (!reaped_) {
        hang_up();
        auto until = std::chrono::steady_clock::now() + k_hangup_grace;
        while (!exited() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
        if (!exited()) {
            kill();
            int status = 0;
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            reaped_ = true;
        }
    }
    if (master_ >= 0) ::close(master_);
}

void PtyProcess::flush_input() {
    while (master_ >= 0 && !pending_.empty()) {
        ssize_t n = ::write(master_, pending_.data(), pending_.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            // EAGAIN: the terminal's input queue is full; later. Anything
            // else: nobody reads any more; drop it.
            if (errno != EAGAIN) pending_.clear();
            return;
        }
        pending_.erase(0, static_cast<size_t>(n));
    }
}

void PtyProcess::write(std::string_view bytes) {
    pending_.append(bytes);
    flush_input();
}

std::string PtyProcess::read(std::chrono::milliseconds timeout) {
    std::string out;
    if (master_ < 0) {
        // Nothing will come; the caller's loop keeps its pace all the same.
        std::this_thread::sleep_for(timeout);
        return out;
    }
    flush_input();
    pollfd p{master_, static_cast<short>(POLLIN | (pending_.empty() ? 0 : POLLOUT)), 0};
    int r = ::poll(&p, 1, static_cast<int>(timeout.count()));
    if (r <= 0) return out;
    if (p.revents & POLLOUT) flush_input();
    char buf[4096];
    while (out.size() < k_max_read) {
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // EAGAIN: all read. EIO or end of file: the last slave side was
        // closed; there will be nothing more, so stop waiting on it.
        if (n == 0 || errno != EAGAIN) {
            ::close(master_);
            master_ = -1;
        }
        break;
    }
    return out;
}

bool PtyProcess::exited() {
    if (reaped_) return true;
    int status = 0;
    pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_ || (r < 0 && errno == ECHILD)) reaped_ = true;
    return reaped_;
}

void PtyProcess::hang_up() {
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
    pending_.clear();
    // Closing the master hangs up the session; a shell that has given the
    // terminal away (or never took it) still hears of it.
    if (!reaped_) ::kill(pid_, SIGHUP);
}

void PtyProcess::kill() {
    if (!reaped_) {
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
    }
}

}  // namespace orbi
