#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>

#include "files/save_signals.h"
#include "platform/dos.h"

namespace fs = std::filesystem;

namespace orbi {
namespace {

std::string reason(const char* what, int err) {
    return std::string(what) + std::strerror(err) + ".";
}

// Where a save really goes: the resolved name, through any chain of
// symbolic links, dangling or not, so that the link stays a link and the
// file it names is written (in that file's own folder). Fails on a loop.
Result<std::string> save_target(const std::string& path) {
    fs::path target = Dos::resolve(path);
    for (int hops = 0;; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) return target.string();
        if (hops == 40) return Error{"Too many levels of symbolic links.", path};
        fs::path next = fs::read_symlink(target, ec);
        if (ec) return Error{reason("Cannot follow the link: ", ec.value()), path};
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

// A new, empty file beside `target`, opened for writing; -1 with errno set
// when none can be made. O_EXCL makes sure it is ours alone, and the 0666
// lets the umask decide the permissions as for any new file.
int create_temporary(const std::string& target, std::string& temp_path) {
    fs::path p(target);
    fs::path dir = p.parent_path();
    std::string stem = ".";  // appended: GCC 12 warns wrongly about "." + std::string
    stem.append(p.filename().string()).append(".tmp");
    constexpr char k_letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::minstd_rand random(seed());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof k_letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = stem;
        for (int i = 0; i < 6; ++i) name += k_letters[pick(random)];
        temp_path = (dir / name).string();
        int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;  // errno is EEXIST
}

bool write_all(int fd, std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

Status write_file_atomically(const std::string& path, const std::string& bytes) {
    return write_file_atomically(path, [&](const PieceSink& put) { put(bytes); });
}

Status write_file_atomically(const std::string& path, const std::function<void(const PieceSink&)>& produce) {
    Result<std::string> resolved = save_target(path);
    if (!resolved) return resolved.error();
    const std::string& target = *resolved;
    struct stat old {};
    bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) return Error{"It is a directory, not a file.", path};
    if (replacing && !S_ISREG(old.st_mode)) return Error{"It is a device or a pipe, not a file.", path};
    // The rename would replace a file whatever its own permissions say; a
    // file its owner made read-only is kept as it is (also for root).
    if (replacing && ((old.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0))
        return Error{"The file is read-only; it was not replaced.", path};

    std::string temp;
    int fd = -1;
    // From the moment the temporary file exists until it is renamed or
    // removed, a signal that ends the program removes it first.
    std::optional<TemporaryFileWatch> watch;
    {
        HeldSignals held;
        fd = create_temporary(target, temp);
        if (fd < 0) return Error{reason("Cannot create the file: ", errno), path};
        watch.emplace(temp);
    }

    int err = 0;
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) err = errno;
    if (err == 0) {
        try {
            produce([&](std::string_view piece) {
                if (err == 0 && !write_all(fd, piece)) err = errno;
                return err == 0;
            });
        } catch (...) {
            ::close(fd);
            ::unlink(temp.c_str());
            throw;
        }
    }
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return Error{reason("Cannot write the file: ", err), path};
    }
    HeldSignals held;
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return Error{reason("Cannot replace the file: ", err), path};
    }
    watch.reset();
    return Ok{};
}

}  // namespace orbi
