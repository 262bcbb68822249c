#include "machine/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "machine/write_all.h"

namespace orbi {
namespace {

std::string reason(int err) {
    return std::strerror(err);
}

// While alive, a reader that closes its end of a pipe makes write() fail
// with EPIPE instead of ending the whole program with SIGPIPE. The signal
// such a write raises is held back for this thread and taken away before
// the old mask comes back, so the rest of the program (and every child it
// starts later) sees SIGPIPE as before.
class SigpipeHeld {
public:
    SigpipeHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t waiting;
        sigpending(&waiting);
        already_waiting_ = sigismember(&waiting, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~SigpipeHeld() {
        const int saved = errno;
        sigset_t waiting;
        sigpending(&waiting);
        if (!already_waiting_ && sigismember(&waiting, SIGPIPE) == 1) {
            const timespec no_wait{0, 0};
            while (sigtimedwait(&pipe_, nullptr, &no_wait) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
        errno = saved;
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

private:
    sigset_t pipe_{};
    sigset_t old_{};
    bool already_waiting_ = false;
};

}  // namespace

Status Printer::flush() {
    if (pending_.empty()) return Ok{};
    // Whatever happens below, this job is not sent a second time.
    std::vector<uint8_t> job;
    job.swap(pending_);

    // Without O_NONBLOCK, opening a named pipe waits until some program opens
    // it for reading, which may be never; with it, that case fails at once
    // with ENXIO. For a regular file or a device the flag changes nothing
    // at open, and it is cleared before writing so that a slow reader is
    // waited for rather than failing a write with EAGAIN.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        const int err = errno;
        if (err == ENXIO)
            return Error{
                "Cannot open the printer file: it is a named pipe that no program is reading. "
                "Nothing was printed.",
                path_, 0};
        return Error{"Cannot open the printer file: " + reason(err) + ". Nothing was printed.", path_, 0};
    }
    struct Closer {
        int fd;
        bool open = true;
        int close() {
            open = false;
            return ::close(fd) == 0 ? 0 : errno;
        }
        ~Closer() {
            if (open) ::close(fd);
        }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return Error{"Cannot open the printer file: " + reason(errno) + ". Nothing was printed.", path_, 0};
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0)
        return Error{"Cannot open the printer file: " + reason(errno) + ". Nothing was printed.", path_, 0};
    const bool regular = S_ISREG(st.st_mode);
    const off_t size_before = st.st_size;

    int err = 0;
    {
        SigpipeHeld held;
        err = write_all(fd, std::string_view(reinterpret_cast<const char*>(job.data()), job.size()));
    }
    // A file system may report a failed write only when the file is closed.
    if (err == 0) err = closer.close();
    if (err == 0) return Ok{};

    const std::string start = "Cannot write the printer file: " + reason(err);
    if (!regular) return Error{start + "; the page may be incomplete.", path_, 0};
    const bool cut_back =
        closer.open ? ::ftruncate(fd, size_before) == 0 : ::truncate(path_.c_str(), size_before) == 0;
    if (!cut_back) return Error{start + "; part of this print could not be removed from its end.", path_, 0};
    return Error{start + "; the printer file is as it was before this print.", path_, 0};
}

}  // namespace orbi
