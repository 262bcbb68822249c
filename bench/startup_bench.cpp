// Start-up to the first command prompt, headless, as a whole process:
// ORBILANE with the key script "<cr>" (accept the display mode, then the
// script is used up at the first prompt) against starting a program that
// does nothing, in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ratio_reporter.h"

extern char** environ;

namespace {

void run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

void BM_start_to_prompt(benchmark::State& state) {
    const std::vector<std::string> argv{ORBI_BINARY_DIR "/orbilane", "--keys-text", "<cr>"};
    for (auto _ : state) run(argv);
}
BENCHMARK(BM_start_to_prompt)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_start_nothing(benchmark::State& state) {
    const std::vector<std::string> argv{"/bin/true"};
    for (auto _ : state) run(argv);
}
BENCHMARK(BM_start_nothing)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return orbi::bench::run_with_ratios(argc, argv, [](const orbi::bench::RatioReporter& r) {
        r.print_ratio("BM_start_to_prompt/real_time", "BM_start_nothing/real_time",
                      "start-up to the first prompt / starting /bin/true");
    });
}
