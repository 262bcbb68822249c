/*
 * Maps DOS file services onto Linux. A name is tried as typed, then matched ignoring letter case
 * within its directory, and masks are matched with * and ?. A file is read only when it is regular
 * and within a size bound, whole or in pieces through one reused buffer. exec runs a command line
 * in one of two ways: inside this process on a child Pc that shares the backend, or in a forked
 * process that it polls while the backend's idle handler keeps running.
 */
#include "dos/dos.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>

#include "common/blanks.h"
#include "dos/dos_shell.h"
#include "dos/pc.h"

namespace fs = std::filesystem;

namespace orbi {
namespace {

// Each byte is compared through std::tolower; strings of different length never match.
bool iequal(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Matches mask m from index i against name n from index j by recursion: '*' tries every split from
// j to the end of n, the empty one included, and '?' takes exactly one character. Example:
// "A?.TXT" against "ab.txt" passes A/a, ?/b, then ".TXT" letter for letter, and ends with j equal
// to the name's length.
bool mask_match_at(const std::string& m, size_t i, const std::string& n, size_t j) {
    while (i < m.size()) {
        char c = m[i];
        if (c == '*') {
            for (size_t k = j; k <= n.size(); ++k)
                if (mask_match_at(m, i + 1, n, k)) return true;
            return false;
        }
        // A literal or '?' needs one more name character; with none left there is no match.
        if (j >= n.size()) return false;
        if (c != '?' &&
            std::tolower(static_cast<unsigned char>(c)) != std::tolower(static_cast<unsigned char>(n[j])))
            return false;
        ++i;
        ++j;
    }
    // The mask is used up, so the match holds only when the name is too: "*.DAT" rejects "x.data",
    // since every split leaves a character over.
    return j == n.size();
}

// A file in `dir` named `name` in any letter case.
std::optional<fs::path> find_icase(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    // The exact name is tried first so the directory is scanned only when it is missing; an empty
    // dir gives back a bare relative name and the scan reads ".".
    if (fs::exists(dir / name, ec)) return dir / name;
    // A listing error ends the scan with nullopt; the first entry in directory order that matches
    // ignoring case is taken.
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (iequal(it->path().filename().string(), name)) return dir / it->path().filename();
    }
    return std::nullopt;
}

bool is_executable_file(const fs::path& p) {
    struct stat st {};
    // stat follows symlinks, so a link to an executable regular file counts.
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

std::optional<fs::path> self_dir() {
    std::error_code ec;
    // /proc/self/exe is the Linux link to the running executable; when it cannot be read,
    // beside_program finds nothing and exec goes straight to PATH.
    auto p = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return p.parent_path();
}

}  // namespace

std::string Dos::resolve(const std::string& name) {
    fs::path p(name);
    std::error_code ec;
    // An existing path of any type is returned unchanged; only a missing one has its last
    // component matched ignoring case, while its directory part is kept as typed.
    if (fs::exists(p, ec)) return name;
    auto found = find_icase(p.parent_path(), p.filename().string());
    return found ? found->string() : name;
}

std::optional<std::string> Dos::beside_program(const std::string& name) {
    auto dir = self_dir();
    if (!dir) return std::nullopt;
    // The executable's own folder is searched first, then PREFIX/share/orbilane for an executable
    // in PREFIX/bin; a missing folder is skipped, and a match that is not a regular file is passed
    // over.
    for (const fs::path& folder : {*dir, dir->parent_path() / "share" / "orbilane"}) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) continue;
        auto found = find_icase(folder, name);
        if (found && fs::is_regular_file(*found, ec)) return found->string();
    }
    return std::nullopt;
}

bool Dos::mask_matches(const std::string& mask, const std::string& name) {
    // "*.*" takes names without a dot too, as DOS does.
    if (mask == "*.*") return true;
    return mask_match_at(mask, 0, name, 0);
}

std::vector<std::string> Dos::list(const std::string& dir, const std::string& mask) {
    std::vector<std::string> out;
    std::error_code ec;
    // An empty dir lists the current directory; a directory that cannot be read gives an empty
    // list, not an error.
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : fs::path(dir), ec), end; !ec && it != end;
         it.increment(ec)) {
        // is_regular_file follows symlinks, so a link to a file is listed and a link to a
        // directory is not; an entry whose type cannot be read is skipped.
        if (!it->is_regular_file(ec)) continue;
        std::string n = it->path().filename().string();
        if (!n.empty() && n[0] != '.' && mask_matches(mask, n)) out.push_back(n);
    }
    // Plain string order, so upper-case ASCII names come before lower-case ones.
    std::sort(out.begin(), out.end());
    return out;
}

namespace {

// The message is the caller's prefix, strerror(err) and a full stop, tied to the file name; err is
// passed in so a saved value can be used after later calls have changed errno.
Error failed(const std::string& name, const char* what, int err) {
    std::string msg = what;
    msg.append(std::strerror(err)).append(".");
    return Error{msg, name, 0};
}

}  // namespace

Result<int> Dos::open_regular(const std::string& name) {
    const std::string path = resolve(name);
    // Non-blocking, so that a FIFO without a writer cannot hang the open;
    // nothing but a regular file is read, and reading one never waits.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return failed(name, "Cannot open the file: ", errno);
    struct stat st {};
    // errno is saved before close, which could otherwise overwrite it.
    const int stat_errno = ::fstat(fd, &st) == 0 ? 0 : errno;
    // The descriptor is closed on every error path here; only a regular file leaves it open for
    // the caller.
    if (stat_errno != 0 || !S_ISREG(st.st_mode)) ::close(fd);
    if (stat_errno != 0) return failed(name, "Cannot open the file: ", stat_errno);
    // A directory is told apart from other non-regular files so that the message says which it is.
    if (S_ISDIR(st.st_mode)) return Error{"It is a directory, not a file.", name, 0};
    if (!S_ISREG(st.st_mode)) return Error{"It is a device or a pipe, not a file.", name, 0};
    return fd;
}

Status Dos::read_pieces(const std::string& name, const PieceSink& take) {
    Result<int> opened = open_regular(name);
    if (!opened) return opened.error();
    const int fd = *opened;
    // The Closer closes the descriptor on every return below, success or error.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failed(name, "Cannot open the file: ", errno);
    // An oversized file fails before any read; the running total below stops a file that grows
    // while it is read.
    if (st.st_size > k_max_file_size) return Error{"The file is too large (more than 256 MB).", name, 0};
    // One buffer, used again for every piece, so a large file costs no more
    // memory than its piece. A file that grows while we read stops at the
    // bound.
    constexpr std::size_t k_piece = 256 * 1024;
    std::unique_ptr<char[]> buffer(new char[k_piece]);
    int64_t total = 0;
    for (;;) {
        // A short read is accepted: each piece handed on is exactly the n bytes read, and only a
        // read of 0 ends the file.
        const ssize_t n = ::read(fd, buffer.get(), k_piece);
        if (n == 0) return Ok{};
        if (n < 0) {
            // A read interrupted by a signal is retried rather than reported.
            if (errno == EINTR) continue;
            return failed(name, "Cannot read the file: ", errno);
        }
        total += n;
        if (total > k_max_file_size) return Error{"The file is too large (more than 256 MB).", name, 0};
        // take returning false stops the read early and still counts as success.
        if (!take(std::string_view(buffer.get(), static_cast<std::size_t>(n)))) return Ok{};
    }
}

Result<std::string> Dos::read_file(const std::string& name) {
    try {
        // Sized from the file when that is plausible, so the pieces are
        // appended without growing the text.
        std::string text;
        std::error_code ec;
        // The size comes from the resolved name, the one open_regular opens; a failed lookup or an
        // oversized file only skips the reservation, and read_pieces reports the real error.
        const std::uintmax_t size = fs::file_size(resolve(name), ec);
        if (!ec && size <= static_cast<std::uintmax_t>(k_max_file_size)) text.reserve(size);
        Status read = read_pieces(name, [&text](std::string_view piece) {
            text.append(piece);
            return true;
        });
        if (!read) return read.error();
        return text;
    } catch (const std::bad_alloc&) {
        return Error{"Not enough memory to read the file.", name, 0};
    }
}

Status Dos::run_in_process(Pc& pc, const ChildConfig::InProcess& program) {
    PcConfig child_cfg = pc.config();
    child_cfg.program_name = program.name;
    // The child's program name is lower-cased, whatever case the in-process entry was declared in.
    for (char& c : child_cfg.program_name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The display belongs to the child from its first frame, and to us
    // again when it ends.
    struct Handover {
        Pc& pc;
        // machine_switched runs on entry and again in the destructor on every exit, the returns
        // from the catch blocks included.
        explicit Handover(Pc& p) : pc(p) { pc.backend().machine_switched(); }
        ~Handover() { pc.backend().machine_switched(); }
    } handover(pc);
    try {
        Pc child(child_cfg, pc.backend());
        // ProgramEnd ends the body normally; the child's printer is flushed after it just as after
        // a plain return.
        try {
            program.body(child);
        } catch (const ProgramEnd&) {
        }
        (void)child.printer.flush();
    } catch (const std::bad_alloc&) {
        // bad_alloc is caught before std::exception, so running out of memory gets its own
        // message; the child Pc is gone in either case.
        return Error{"Not enough memory to run " + program.name + ".", "", 0};
    } catch (const std::exception& e) {
        return Error{program.name + " stopped: " + e.what(), "", 0};
    }
    return Ok{};
}

Status Dos::exec(Pc& pc, const std::string& command_line) {
    std::vector<std::string> argv;
    const std::string trimmed(without_blanks(command_line));

    // An empty or all-blank line starts the command shell.
    if (trimmed.empty()) return run_dos_shell(pc, cfg_);
    // Only a line free of blanks, slashes, quotes and shell characters counts as a bare name:
    // "rotaskop" is looked up, while "rotaskop x" or "./rotaskop" goes to the shell.
    if (trimmed.find_first_of(" \t/\\;|&<>$`'\"") == std::string::npos) {
        for (const auto& program : cfg_.in_process)
            if (iequal(program.name, trimmed)) return run_in_process(pc, program);
        // A bare program name: ours beside this executable first, then PATH.
        std::optional<fs::path> prog;
        bool ours = false;
        if (auto dir = self_dir()) {
            if (auto p = find_icase(*dir, trimmed); p && is_executable_file(*p)) {
                prog = p;
                ours = true;
            }
        }
        if (!prog) {
            const char* path = std::getenv("PATH");
            std::stringstream ss(path ? path : "");
            std::string d;
            while (!prog && std::getline(ss, d, ':')) {
                if (d.empty()) continue;
                if (auto p = find_icase(d, trimmed); p && is_executable_file(*p)) prog = p;
            }
        }
        if (!prog) return Error{"Program not found: " + trimmed, "", 0};
        argv = {prog->string()};
        // Only a program found beside this executable gets the options for headless mode, key
        // script, adapter and printer; one found on PATH is run with its path alone.
        if (ours) {
            if (cfg_.headless) {
                argv.push_back("--headless");
                // With no key script, a headless child gets --keys-text with an empty text rather
                // than no key option.
                if (cfg_.child_keys.empty()) {
                    argv.push_back("--keys-text");
                    argv.push_back("");
                } else {
                    argv.push_back("--keys");
                    argv.push_back(cfg_.child_keys);
                }
            }
            if (!cfg_.adapter_name.empty()) {
                argv.push_back("--adapter");
                argv.push_back(cfg_.adapter_name);
            }
            if (!cfg_.printer_path.empty()) {
                argv.push_back("--printer");
                argv.push_back(cfg_.printer_path);
            }
        }
    } else {
        const char* comspec = std::getenv("COMSPEC");
        // Anything else is run by COMSPEC, or by /bin/sh when COMSPEC is unset or empty, with -c
        // and the trimmed line.
        argv = {comspec && *comspec ? comspec : "/bin/sh", "-c", trimmed};
    }

    std::vector<char*> cargv;
    // execv takes non-const char pointers; they point into argv, which stays unchanged until the
    // fork.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    pid_t pid = ::fork();
    if (pid < 0) return Error{std::string("Cannot start the program: ") + std::strerror(errno), "", 0};
    // In the child, a failing execv exits with 127, which the parent reports as a program that
    // could not run.
    if (pid == 0) {
        ::execv(cargv[0], cargv.data());
        ::_exit(127);
    }
    int status = 0;
    try {
        for (;;) {
            // The child is polled with WNOHANG every 5 ms so the backend's idle handler keeps
            // running; a waitpid error other than EINTR ends the wait.
            pid_t r = ::waitpid(pid, &status, WNOHANG);
            if (r == pid) break;
            if (r < 0 && errno != EINTR) break;
            pc.backend().idle(pc);
            ::usleep(5000);
        }
    } catch (...) {
        // Our window was closed while the child ran: it goes with us.
        ::kill(pid, SIGTERM);
        ::waitpid(pid, &status, 0);
        // Once the child is killed and reaped, the exception goes on to the caller.
        throw;
    }
    // Any other end, a nonzero exit or a signal included, counts as success.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        return Error{"Cannot run the program: " + argv[0], "", 0};
    return Ok{};
}

}  // namespace orbi
