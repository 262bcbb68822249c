// orbitool page on 10 MB of text that runs off the right edge of the sheet
// (one line, 83 characters on the paper and the rest past it) against 10 MB
// of bytes the printer ignores, in the same iteration. The counter
// "x_ignored" (text time / ignored-bytes time) says what the text past the
// edge costs beyond reading the stream: next to nothing, so near 1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "orbitool/printed_page.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t k_bytes = 10'000'000;

double pages_of(const std::string& stream) {
    const auto t = Clock::now();
    auto pages = orbi::tool::printed_pages(stream, false);
    const double took = std::chrono::duration<double>(Clock::now() - t).count();
    if (!pages || pages->pages().size() != 1) std::abort();
    return took;
}

void BM_text_off_the_sheet(benchmark::State& state) {
    const std::string text(k_bytes, 'W');
    const std::string ignored(k_bytes, '\0');
    double on = 0, off = 0;
    for (auto _ : state) {
        const double took = pages_of(text);
        on += took;
        off += pages_of(ignored);
        state.SetIterationTime(took);
    }
    state.counters["x_ignored"] = off > 0 ? on / off : 0;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(k_bytes));
}
BENCHMARK(BM_text_off_the_sheet)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
