// View File up to its first page, the moment the pager first waits for a
// key: on a 20 MB file without a line break (the whole file is one line, so
// it must be read to the end, and the window shows its last part) against
// reading the same 20 MB in pieces and nothing else; and on a 20 MB file of
// short lines against a file of 20 lines, which must cost the same.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ratio_reporter.h"
#include "store/fact_store.h"
#include "store/private_store.h"
#include "ui/pager.h"
#include "ui/screen_layout.h"
#include "ui/session.h"

namespace {

using namespace orbi;
namespace fs = std::filesystem;

// Ends the pager at the first key it asks for.
class FirstKeyEnds : public Backend {
public:
    void poll(Pc& pc) override { pc.end_program(0); }
    bool has_mouse() const override { return false; }
};

struct Rig {
    FirstKeyEnds backend;
    Pc pc{PcConfig{}, backend};
    FactStore store;
    PrivateStore priv;
    Session s{pc, store, priv};
    Rig() {
        store.put_start_facts();
        for (const auto& p : k_start_windows) pc.windows.make(p);
        pc.windows.shift_to(win::work);
    }
};

const fs::path& folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("orbi-pager-bench-" + std::to_string(::getpid()));
        fs::create_directories(d);
        std::string one_line(20u << 20, ' ');
        for (size_t i = 0; i < one_line.size(); ++i) one_line[i] = static_cast<char>('a' + i * 7 % 26);
        std::ofstream(d / "ONELINE.TXT", std::ios::binary) << one_line;
        std::string lines;
        for (int i = 0; lines.size() < (20u << 20); ++i)
            lines += "line " + std::to_string(i) + " of a long file\n";
        std::ofstream(d / "LINES.TXT", std::ios::binary) << lines;
        std::ofstream small(d / "SMALL.TXT", std::ios::binary);
        for (int i = 0; i < 20; ++i) small << "line " << i << " of a long file\n";
        return d;
    }();
    return dir;
}

void first_page(benchmark::State& state, const char* name) {
    const std::string path = (folder() / name).string();
    for (auto _ : state) {
        Rig rig;
        try {
            (void)show_text_file(rig.s, path);
        } catch (const ProgramEnd&) {
        }
        benchmark::DoNotOptimize(rig.pc.screen.get(2, 3));
    }
}

void BM_first_page_one_line_20mb(benchmark::State& state) {
    first_page(state, "ONELINE.TXT");
}
BENCHMARK(BM_first_page_one_line_20mb)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_read_20mb_in_pieces(benchmark::State& state) {
    const std::string path = (folder() / "ONELINE.TXT").string();
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        size_t total = 0;
        for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) total += static_cast<size_t>(n);
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_read_20mb_in_pieces)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_first_page_lines_20mb(benchmark::State& state) {
    first_page(state, "LINES.TXT");
}
BENCHMARK(BM_first_page_lines_20mb)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_first_page_20_lines(benchmark::State& state) {
    first_page(state, "SMALL.TXT");
}
BENCHMARK(BM_first_page_20_lines)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    const int status = orbi::bench::run_with_ratios(argc, argv, [](const orbi::bench::RatioReporter& r) {
        r.print_ratio("BM_first_page_one_line_20mb/real_time", "BM_read_20mb_in_pieces/real_time",
                      "first page of a 20 MB line / reading 20 MB");
        r.print_ratio("BM_first_page_lines_20mb/real_time", "BM_first_page_20_lines/real_time",
                      "first page of 20 MB of lines / of a 20-line file");
    });
    std::error_code ec;
    fs::remove_all(folder(), ec);
    return status;
}
