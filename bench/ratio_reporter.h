#pragma once
// Console reporter that keeps each benchmark's time per iteration so a
// program can print its ratios to a baseline after the usual table, and the
// clock and figures the ratio benchmarks time their sides with.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace orbi::bench {

// The processor time of the calling thread, as a clock. The ratio benchmarks
// time both sides with it: on a machine that other programs keep busy, a
// side that waits for the processor (or the disk) is not charged for the
// wait, so each side's figure is its own work, and the ratio of two such
// figures holds still however busy the machine is.
struct ThreadCpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadCpuClock>;
    static constexpr bool is_steady = true;
    static time_point now() noexcept {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec)));
    }
};

// Seconds of the thread's processor time since `t`.
inline double seconds_since(ThreadCpuClock::time_point t) {
    return std::chrono::duration<double>(ThreadCpuClock::now() - t).count();
}

// The median of `v` (0 when empty): the figure of several rounds that one
// round disturbed by another program does not move.
inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                seconds_[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
    }
    // Prints "subject / baseline = ratio" when both ran.
    void print_ratio(const std::string& subject, const std::string& baseline,
                     const std::string& label) const {
        auto s = seconds_.find(subject), b = seconds_.find(baseline);
        if (s == seconds_.end() || b == seconds_.end() || b->second <= 0) return;
        std::printf("%s = %.2f\n", label.c_str(), s->second / b->second);
    }
    const std::map<std::string, double>& seconds() const { return seconds_; }

private:
    std::map<std::string, double> seconds_;
};

// The library's own console reporter follows --benchmark_color; one handed
// to it does not, so the flag is read here, before Initialize takes it out
// of the arguments: "auto" (the default) is colour on a terminal only.
inline benchmark::ConsoleReporter::OutputOptions console_options(int argc, char** argv) {
    std::string colour = "auto";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_color=", 18) == 0) colour = argv[i] + 18;
    const bool on = colour == "auto" ? isatty(STDOUT_FILENO) != 0
                                     : colour == "true" || colour == "yes" || colour == "1";
    return on ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular;
}

// The main() of a ratio benchmark: runs everything, then `after`.
template <class After>
int run_with_ratios(int argc, char** argv, After after) {
    const auto options = console_options(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(options);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    after(reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace orbi::bench
