#pragma once
// Many runs of a built program at once, each in its own child process and
// folder, so that hundreds of runs take seconds and one that crashes or
// hangs is a result to look at, not the end of the test.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/cli.h"

namespace orbi::testing {

struct ChildJob {
    std::vector<std::string> args;
    std::filesystem::path dir;  // working folder; .stdout and .stderr go here
    // Memory the run may have, as a machine with that much would give it
    // (0: no limit): its address space is limited, or, where the address
    // sanitizer reserves far more address space than any program uses,
    // every single allocation, and one past the limit fails as new would.
    size_t memory_limit_mb = 0;
    // The stack the program's first thread may grow to (0: as it is).
    size_t stack_limit_kb = 0;
    // More environment, "NAME=value" each, in place of any of the same name.
    std::vector<std::string> env = {};
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool k_address_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool k_address_sanitizer = true;
#else
constexpr bool k_address_sanitizer = false;
#endif
#else
constexpr bool k_address_sanitizer = false;
#endif

// Runs every job, at most `at_once` at a time; a run still going after
// `timeout_seconds` is ended by SIGALRM (status 128 + 14), one killed by a
// signal has status 128 + the signal. Results in the order of `jobs`.
inline std::vector<CliRun> run_children(const std::string& program, const std::vector<ChildJob>& jobs,
                                        unsigned at_once, unsigned timeout_seconds) {
    // Everything a child needs is made before fork: between fork and exec a
    // child calls only what is safe there.
    struct Prepared {
        std::vector<std::string> argv_text, env_text;
        std::vector<char*> argv, env;
        std::string dir, out, err;
        rlim_t address_space = 0, stack = 0;
    };
    std::vector<Prepared> prepared(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        Prepared& p = prepared[i];
        p.argv_text.push_back(program);
        p.argv_text.insert(p.argv_text.end(), jobs[i].args.begin(), jobs[i].args.end());
        for (auto& a : p.argv_text) p.argv.push_back(a.data());
        p.argv.push_back(nullptr);
        std::string asan = "ASAN_OPTIONS=";
        auto replaced = [&](const char* e) {
            for (const std::string& mine : jobs[i].env) {
                const size_t eq = mine.find('=');
                if (std::strncmp(e, mine.c_str(), eq + 1) == 0) return true;
            }
            return false;
        };
        for (char** e = environ; *e; ++e) {
            if (std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0)
                asan += std::string(*e + 13) + ":";
            else if (!replaced(*e))
                p.env_text.push_back(*e);
        }
        p.env_text.insert(p.env_text.end(), jobs[i].env.begin(), jobs[i].env.end());
        const size_t mb = jobs[i].memory_limit_mb;
        if (mb > 0 && k_address_sanitizer)
            asan += "allocator_may_return_null=1:max_allocation_size_mb=" + std::to_string(mb);
        else if (mb > 0)
            p.address_space = static_cast<rlim_t>(mb) << 20;
        p.env_text.push_back(asan);
        p.stack = static_cast<rlim_t>(jobs[i].stack_limit_kb) << 10;
        for (auto& e : p.env_text) p.env.push_back(e.data());
        p.env.push_back(nullptr);
        p.dir = jobs[i].dir.string();
        p.out = (jobs[i].dir / ".stdout").string();
        p.err = (jobs[i].dir / ".stderr").string();
    }
    std::vector<CliRun> results(jobs.size());
    std::map<pid_t, size_t> running;
    size_t next = 0;
    auto reap_one = [&] {
        int st = 0;
        const pid_t pid = ::waitpid(-1, &st, 0);
        auto it = running.find(pid);
        if (it == running.end()) return;
        CliRun& r = results[it->second];
        r.dir = jobs[it->second].dir;
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        r.out = r.file(".stdout");
        r.err = r.file(".stderr");
        running.erase(it);
    };
    while (next < jobs.size() || !running.empty()) {
        if (next < jobs.size() && running.size() < at_once) {
            Prepared& p = prepared[next];
            const pid_t pid = ::fork();
            if (pid == 0) {
                if (::chdir(p.dir.c_str()) != 0) ::_exit(126);
                const int out = ::open(p.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                const int err = ::open(p.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                const int in = ::open("/dev/null", O_RDONLY);
                if (out < 0 || err < 0 || in < 0) ::_exit(126);
                ::dup2(out, 1);
                ::dup2(err, 2);
                ::dup2(in, 0);
                if (p.address_space > 0) {
                    const rlimit lim{p.address_space, p.address_space};
                    if (::setrlimit(RLIMIT_AS, &lim) != 0) ::_exit(126);
                }
                if (p.stack > 0) {
                    const rlimit lim{p.stack, p.stack};
                    if (::setrlimit(RLIMIT_STACK, &lim) != 0) ::_exit(126);
                }
                ::alarm(timeout_seconds);
                ::execve(p.argv[0], p.argv.data(), p.env.data());
                ::_exit(127);
            }
            if (pid > 0) {
                running[pid] = next++;
                continue;
            }
            if (running.empty()) {  // no process to be had: a failed run
                results[next].dir = jobs[next].dir;
                results[next++].status = -1;
                continue;
            }
        }
        reap_one();
    }
    return results;
}

}  // namespace orbi::testing
