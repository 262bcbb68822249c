/*
 * Writes a set of files so that no target is replaced until all of them are written. add resolves
 * each name to the file it reaches, writes the content into a new hidden temporary file beside it,
 * and lists that file in staged_. commit then renames each temporary over its target in turn. The
 * destructor unlinks whatever is still listed, so files that were added but never committed, or
 * that are left after a failed commit, do not remain on disk.
 */
#include "files/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "dos/dos.h"
#include "machine/write_all.h"

namespace fs = std::filesystem;

namespace orbi {
namespace {

std::string reason(const char* what, int err) {
    return std::string(what) + std::strerror(err) + ".";
}

// The file a name really stands for: resolved for letter case, then
// through any chain of symbolic links, dangling or not.
Result<std::string> target_of(const std::string& path) {
    fs::path target = Dos::resolve(path);
    // Relative link text is resolved from the link's own directory; after 40 hops the chain counts
    // as a loop.
    for (int hops = 0;; ++hops) {
        std::error_code ec;
        // An error from symlink_status leaves a status that is not a link, so a name that does not
        // exist comes back unchanged.
        if (!fs::is_symlink(fs::symlink_status(target, ec))) return target.string();
        if (hops == 40) return Error{"Too many levels of symbolic links.", path};
        fs::path next = fs::read_symlink(target, ec);
        if (ec) return Error{reason("Cannot follow the link: ", ec.value()), path};
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

// A new file beside `target`, ours alone (O_EXCL), its permissions left to
// the umask; -1 with errno set when none can be made.
int create_temporary(const std::string& target, std::string& temp) {
    const fs::path p(target);
    std::string stem = ".";
    stem.append(p.filename().string()).append(".tmp");
    constexpr char k_letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::minstd_rand random(seed());
    // sizeof k_letters counts the terminating NUL, so the top index, 61, falls on the last digit.
    std::uniform_int_distribution<size_t> pick(0, sizeof k_letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = stem;
        for (int i = 0; i < 6; ++i) name += k_letters[pick(random)];
        temp = (p.parent_path() / name).string();
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name collision triggers another try; any other failure returns -1 at once, and
        // after 100 collisions errno is left at EEXIST.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

OutputFiles::~OutputFiles() {
    HeldSignals held;
    // On a successful commit nothing is left here to unlink; after a failed commit, the failed
    // file and the ones after it remain.
    for (const Staged& s : staged_) ::unlink(s.temp.c_str());
    staged_.clear();
}

Status OutputFiles::add(const std::string& path, const std::function<Status(const PieceSink&)>& produce) {
    Result<std::string> resolved = target_of(path);
    if (!resolved) return resolved.error();
    const std::string& target = *resolved;
    struct stat old {};
    // A failed stat means the file is new; an existing file must be a regular file that is
    // writable both by its owner and by this process.
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) return Error{"It is a directory, not a file.", path};
    if (replacing && !S_ISREG(old.st_mode)) return Error{"It is a device or a pipe, not a file.", path};
    if (replacing && ((old.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0))
        return Error{"The file is read-only; it was not replaced.", path};
    // Targets are compared after resolution, so two names that reach one file through a link or
    // through letter case are caught.
    for (const Staged& s : staged_)
        if (s.target == target) return Error{"The same file is to be written twice.", path};

    std::string temp;
    int fd = -1;
    {
        // From here the temporary file is listed, so that whatever happens
        // (an error, an exception from `produce`, a signal that ends the
        // program) it is removed.
        HeldSignals held;
        fd = create_temporary(target, temp);
        if (fd < 0) return Error{reason("Cannot create the file: ", errno), path};
        staged_.push_back({path, target, temp, std::make_unique<TemporaryFileWatch>(temp)});
    }
    int err = 0;
    // A replaced file's permission bits are carried over; a new file keeps the bits the umask
    // gives it.
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) err = errno;
    Status made = Ok{};
    if (err == 0) {
        try {
            made = produce([&](std::string_view piece) {
                // After the first write error, later pieces are skipped and the sink returns
                // false.
                if (err == 0) err = write_all(fd, piece);
                return err == 0;
            });
        } catch (...) {
            ::close(fd);
            throw;
        }
    }
    // A close error counts only when nothing failed before it.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && made) return Ok{};
    HeldSignals held;
    ::unlink(temp.c_str());
    // The entry this call pushed is the last one in the list. When both fail, the write error's
    // message wins over the one from produce.
    staged_.pop_back();
    if (err != 0) return Error{reason("Cannot write the file: ", err), path};
    return Error{made.error().message, path};
}

Status OutputFiles::commit() {
    HeldSignals held;
    for (size_t i = 0; i < staged_.size(); ++i) {
        if (::rename(staged_[i].temp.c_str(), staged_[i].target.c_str()) == 0) continue;
        const int err = errno;
        const std::string name = staged_[i].name;
        // Files renamed before index i stay replaced and their temporaries no longer exist, so
        // only those entries leave the list; the failed entry and the ones after it stay for the
        // destructor to unlink.
        staged_.erase(staged_.begin(), staged_.begin() + static_cast<std::ptrdiff_t>(i));
        return Error{reason("Cannot replace the file: ", err), name};
    }
    staged_.clear();
    return Ok{};
}

}  // namespace orbi
