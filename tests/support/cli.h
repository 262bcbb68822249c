#pragma once
// Runs a built program as a user would, in a fresh working folder, and
// collects what it left behind.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace orbi::testing {

// The whole of a file's bytes; empty when it cannot be read.
inline std::string file_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct CliRun {
    int status = -1;
    std::string err;            // standard error
    std::filesystem::path dir;  // working folder
    std::string out;            // standard output

    std::string file(const std::string& name) const { return file_bytes(dir / name); }
    bool has(const std::string& name) const { return std::filesystem::exists(dir / name); }
};

// The folders a test process made; removed when it ends, unless
// ORBI_KEEP_TEST_DIRS is set (to look at what a failing run left).
struct MadeDirs {
    std::vector<std::filesystem::path> dirs;
    ~MadeDirs() {
        if (std::getenv("ORBI_KEEP_TEST_DIRS")) return;
        std::error_code ec;
        for (const auto& d : dirs) std::filesystem::remove_all(d, ec);
    }
};

inline MadeDirs& made_dirs() {
    static MadeDirs made;
    return made;
}

// A fresh, empty folder for one run.
inline std::filesystem::path fresh_dir(const std::string& name) {
    auto d = std::filesystem::temp_directory_path() / ("orbi-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    made_dirs().dirs.push_back(d);
    return d;
}

// `file_size_limit` (bytes, 0 = none) limits every file the program writes,
// as a full disk or a quota would. A program still running after
// `timeout_seconds` (0 = no limit) is ended by SIGALRM: status 128 + 14.
inline CliRun run_cli(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& dir, rlim_t file_size_limit = 0,
                      unsigned timeout_seconds = 0) {
    CliRun r;
    r.dir = dir;
    auto err_path = dir / ".stderr";
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        if (file_size_limit > 0) {
            rlimit lim{file_size_limit, file_size_limit};
            if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) ::_exit(126);
        }
        int fd = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) ::dup2(fd, 2);
        if (timeout_seconds > 0) ::alarm(timeout_seconds);
        int out_fd = ::open((dir / ".stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out_fd >= 0) ::dup2(out_fd, 1);
        int devnull = ::open("/dev/null", O_RDONLY);
        if (devnull >= 0) ::dup2(devnull, 0);
        std::vector<std::string> all{program};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int st = 0;
    ::waitpid(pid, &st, 0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    r.err = r.file(".stderr");
    r.out = r.file(".stdout");
    return r;
}

// The files a run left in its folder besides its captured output.
inline std::set<std::string> made_files(const std::filesystem::path& dir) {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (n != ".stdout" && n != ".stderr") out.insert(n);
    }
    return out;
}

}  // namespace orbi::testing
