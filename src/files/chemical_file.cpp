#include "files/chemical_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <random>

#include "common/int16.h"
#include "files/chemical_text.h"
#include "files/fact_kinds.h"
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

bool write_all(int fd, const std::string& text) {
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

// One more than the highest atom number among the file's atom facts (1 when
// there is none above 0).
int16_t next_atom_number(const FactStore& file) {
    int16_t highest = 0;
    auto see = [&](int16_t atom) { highest = std::max(highest, atom); };
    file.chemical.for_each([&](const Chemical& f) { see(f.a.atom); });
    file.atomlocation.for_each([&](const AtomLocation& f) { see(f.atom); });
    file.valencelist.for_each([&](const ValenceList& f) { see(f.atom); });
    return wrap16(int32_t{highest} + 1);
}

}  // namespace

Status save_chemical_file(const FactStore& store, const std::string& path) {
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

    const std::string text = fact_lines(store);

    std::string temp;
    int fd = create_temporary(target, temp);
    if (fd < 0) return Error{reason("Cannot create the file: ", errno), path};

    int err = 0;
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) err = errno;
    if (err == 0 && !write_all(fd, text)) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return Error{reason("Cannot write the file: ", err), path};
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return Error{reason("Cannot replace the file: ", err), path};
    }
    return Ok{};
}

Result<FactStore> read_chemical_file(const std::string& path) {
    Result<std::string> text = Dos::read_file(path);
    if (!text) return text.error();
    try {
        return parse_chemical_text(*text, path);
    } catch (const std::bad_alloc&) {
        return Error{"Not enough memory to hold the model of this file.", path};
    }
}

void load_into(FactStore& store, FactStore&& file) {
    if (!store.clear_model_facts()) {
        store.chemical.remove_all();
        store.atomlocation.remove_all();
        store.valencelist.remove_all();
        store.number.remove_all();
    }
    store.commandactive.remove_first();
    store.viewshown.remove_first();
    store.chemical_name.remove_first();
    store.atom_count.remove_first();
    store.grid.remove_first();
    // Bond candidates live only while a Bond command runs; keeping the
    // store's ones in front of the file's would double them at every
    // save and load.
    store.bondlist.remove_all();

    const bool had_command = !file.commandactive.empty();
    const bool had_face = !file.viewshown.empty();
    const bool had_name = !file.chemical_name.empty();
    const bool had_grid = !file.grid.empty();
    const bool had_count = !file.atom_count.empty();
    const int16_t next_atom = had_count ? 0 : next_atom_number(file);

    fact_kinds::for_each_list(store, [&](auto& list, std::size_t) {
        using List = std::remove_reference_t<decltype(list)>;
        using Fact = typename decltype(list.first())::value_type;
        List& from = fact_kinds::list_of<Fact>(file);
        if (list.empty()) {
            // Appending to an empty list gives exactly the file's list, which
            // moving hands over without copying a fact (90,000 of them for
            // the chemical kind of a 10,000-atom model).
            list = std::move(from);
        } else {
            from.for_each([&](const Fact& f) { list.append(f); });
        }
    });

    if (!had_command) store.commandactive.append(start_command());
    if (!had_face) store.viewshown.append(start_face());
    if (!had_name) store.chemical_name.append(start_chemical_name());
    if (!had_grid) store.grid.append(start_grid());
    if (!had_count) store.atom_count.append(AtomCount{next_atom});
}

Status load_chemical_file(FactStore& store, const std::string& path) {
    Result<FactStore> file = read_chemical_file(path);
    if (!file) return file.error();
    load_into(store, std::move(*file));
    return Ok{};
}

}  // namespace orbi
