#pragma once
// A program on a pseudo-terminal of its own, as a terminal window runs a
// shell: the program leads a new session whose controlling terminal is the
// slave side; we hold the master side, read what the program writes and
// write what it is typed.
//
// Ownership: the object owns the master descriptor and the child process.
// Letting it go while the child still runs hangs the terminal up (the
// child's session gets SIGHUP, as when a terminal window is closed), kills
// the child's process group if it is still there after a short grace, and
// reaps it: no zombie and no stray shell outlive the object.
//
// Safety: the program is run as argv {program} with execve; nothing is
// ever passed through a shell string.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"

namespace orbi {

class PtyProcess {
public:
    struct Options {
        // A path, or a bare name looked up on PATH.
        std::string program;
        int rows = 25;
        int cols = 80;
        // TERM for the program; LINES and COLUMNS are set to the size, so
        // values inherited from our own terminal cannot contradict it.
        std::string term = "xterm";
    };

    // Fails, with the program's name and the reason in the message, when no
    // pseudo-terminal can be opened, the fork fails or the program cannot
    // be executed; nothing is left running then.
    static Result<PtyProcess> start(const Options& opt);

    PtyProcess(PtyProcess&& other) noexcept;
    PtyProcess& operator=(PtyProcess&&) = delete;
    PtyProcess(const PtyProcess&) = delete;
    PtyProcess& operator=(const PtyProcess&) = delete;
    ~PtyProcess();

    // Waits at most `timeout` for output and returns what has come: empty
    // when nothing did, at most 64 KiB (the rest comes with the next call).
    // Queued input is written meanwhile as the terminal takes it. After a
    // hang-up, or once every slave side is closed, nothing more comes: it
    // waits the timeout and returns empty.
    std::string read(std::chrono::milliseconds timeout);
    // Queues bytes for the program's input; they are written as the
    // terminal takes them (now and in later calls of read), never blocking.
    void write(std::string_view bytes);
    // True once the program has ended; reaps it without waiting.
    bool exited();
    // Closes our side: the terminal hangs up and the program's session gets
    // SIGHUP. Output not yet read is lost.
    void hang_up();
    // SIGKILL to the program's process group (it leads its own).
    void kill();

    pid_t pid() const { return pid_; }

private:
    PtyProcess(pid_t pid, int master) : pid_(pid), master_(master) {}
    void flush_input();

    pid_t pid_ = -1;
    int master_ = -1;
    bool reaped_ = false;
    std::string pending_;  // input not yet taken by the terminal
};

}  // namespace orbi
