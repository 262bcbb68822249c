// Loading and saving a generated 10,000-atom model (90,000 chemical lines,
// 10,000 atomlocation lines), each beside a baseline on the same bytes:
//   load  = read the file, parse every line, load_into a started store;
//   split = read the same file and split it into lines, nothing else;
//   save  = fact_lines plus the atomic save (temporary file, rename);
//   write = write the same bytes to the file at once.
//
// How the ratios are made to hold still:
//  - Each side's own work. Both are timed by the processor time of the
//    thread (ThreadCpuClock, ratio_reporter.h): waiting for the processor,
//    which other programs on this machine take, or for the disk, which they
//    also fill, is charged to neither side.
//  - Same memory for both sides. The C library is told to keep what is
//    freed (no trimming of the heap, no separate mappings for large
//    blocks), and one untimed round of every side runs first, so no side
//    pays for fresh pages (a load touches some 1,400 of them) while the
//    other reuses old ones. Each side's memory is released before the other
//    side runs, so neither works on top of the other's live data.
//  - Same moment for both sides. Each iteration runs the subject and its
//    baseline back to back, in turns first and second, so neither always
//    follows the other's writeback or cache traffic.
//  - Same disk for both sides. Before each round both files are flushed
//    to the disk (untimed), so neither side's write waits for the
//    writeback of the file it replaces; both still start their own.
//  - One slow round does not move the figure. The ratio printed at the end
//    (and the counter "x_...") is the median of the iterations' own
//    ratios: a round where another program took the processor, or the
//    disk stalled one side, is an outlier there, not a share of a sum.
// The reported time is the subject's alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "files/chemical_file.h"
#include "files/chemical_text.h"
#include "ratio_reporter.h"

namespace {

using namespace orbi;
namespace fs = std::filesystem;
using Clock = orbi::bench::ThreadCpuClock;
using orbi::bench::median;
using orbi::bench::seconds_since;

constexpr int k_atoms = 10000;
constexpr int k_lobes = 9;

// Nine lobes per atom, half of them bonded, and positions with full-length
// reals (turned atoms) so the real writer and reader do their real work.
FactStore generated_model() {
    static const char* const lobe_names[k_lobes] = {"sp3'", "sp3''", "sp3'''", "sp3''''", "s",
                                                    "px",   "py",    "pz",     "dz2"};
    FactStore s;
    s.put_start_facts();
    s.set_chemical_name(Symbol{"Generated model"});
    uint32_t seed = 2024;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    for (int i = 1; i <= k_atoms; ++i) {
        const auto atom = static_cast<int16_t>(i);
        for (int k = 0; k < k_lobes; ++k) {
            const bool bonded = k < 4 && i > 1 && next(2) == 0;
            s.chemical.append(
                Chemical{A{atom, Symbol{i % 3 == 0 ? "N" : "C"},
                           O{Symbol{lobe_names[k]}, static_cast<int16_t>(1 + k % 2),
                             Symbol{bonded ? "\xE5" : "no"}, static_cast<int16_t>(bonded ? i - 1 : 0)}}});
        }
        const double angle = next(62832) / 10000.0 + 1.0 / (3 + next(7));
        s.atomlocation.append(
            AtomLocation{atom,
                         L{static_cast<int16_t>(next(2000) - 1000), static_cast<int16_t>(next(2000) - 1000),
                           static_cast<int16_t>(next(2000) - 1000), 0.77, angle, 6.2832, -angle / 2,
                           static_cast<int16_t>(1537 + next(16))},
                         1});
        s.raise_atom_count();
    }
    return s;
}

struct Files {
    fs::path dir;
    std::string model_path;  // the model as saved
    std::string text;        // its bytes
    FactStore model;

    Files() {
        dir = fs::temp_directory_path() / ("orbi-bench-files-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        model = generated_model();
        model_path = (dir / "MODEL.DAT").string();
        if (!save_chemical_file(model, model_path).ok()) std::abort();
        text = fact_lines(model);
    }
    ~Files() { fs::remove_all(dir); }
};

Files& files() {
    static Files f;
    return f;
}

std::string read_plain(const std::string& path) {
    std::string bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) std::abort();
    std::fseek(f, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(std::ftell(f)));
    std::fseek(f, 0, SEEK_SET);
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
    std::fclose(f);
    return bytes;
}

// The plain split: the file's bytes read in one go, then one string per
// line, as a line-by-line reader hands them out.
std::vector<std::string> split_lines(const std::string& path) {
    const std::string bytes = read_plain(path);
    std::vector<std::string> lines;
    std::string_view rest(bytes);
    while (!rest.empty()) {
        std::size_t eol = rest.find('\n');
        if (eol == std::string_view::npos) eol = rest.size();
        lines.emplace_back(rest.substr(0, eol));
        rest.remove_prefix(std::min(eol + 1, rest.size()));
    }
    return lines;
}

// The same without a string per line: only views into the bytes.
std::vector<std::string_view> split_views(const std::string& bytes) {
    std::vector<std::string_view> lines;
    std::string_view rest(bytes);
    while (!rest.empty()) {
        std::size_t eol = rest.find('\n');
        if (eol == std::string_view::npos) eol = rest.size();
        lines.push_back(rest.substr(0, eol));
        rest.remove_prefix(std::min(eol + 1, rest.size()));
    }
    return lines;
}

// The file's bytes on the disk, so that the next timed write over it never
// waits for the writeback of the last one.
void settle(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) std::abort();
    ::close(fd);
}

void write_plain(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    ::close(fd);
}

// The medians of the per-iteration ratios, printed after the table.
std::map<std::string, double> g_ratios;

void set_ratio(benchmark::State& state, const char* counter, const std::string& label,
               const std::vector<double>& ratios) {
    const double m = median(ratios);
    state.counters[counter] = m;
    g_ratios[label] = m;
}

struct LoadRound {
    double load = 0, split = 0, views = 0;
};

// One round of the load and its baselines. Each side's memory is gone
// before the next side starts; destroying it is not timed.
LoadRound load_round(const Files& f, bool load_first) {
    LoadRound r;
    auto load = [&] {
        FactStore store;
        store.put_start_facts();
        const auto t = Clock::now();
        Result<FactStore> file = read_chemical_file(f.model_path);
        if (!file) std::abort();
        load_into(store, std::move(*file));
        r.load = seconds_since(t);
        if (store.chemical.size() != std::size_t{k_atoms} * k_lobes) std::abort();
    };
    if (load_first) load();
    {
        const auto t = Clock::now();
        std::vector<std::string> lines = split_lines(f.model_path);
        r.split = seconds_since(t);
        benchmark::DoNotOptimize(lines.data());
    }
    {
        const auto t = Clock::now();
        std::string bytes = read_plain(f.model_path);
        std::vector<std::string_view> line_views = split_views(bytes);
        r.views = seconds_since(t);
        benchmark::DoNotOptimize(line_views.data());
    }
    if (!load_first) load();
    return r;
}

void BM_load(benchmark::State& state) {
    Files& f = files();
    load_round(f, true);  // the warm-up
    std::vector<double> x_split, x_views;
    bool load_first = false;
    for (auto _ : state) {
        const LoadRound r = load_round(f, load_first = !load_first);
        state.SetIterationTime(r.load);
        x_split.push_back(r.load / r.split);
        x_views.push_back(r.load / r.views);
    }
    set_ratio(state, "x_split", "load / read and split its lines", x_split);
    set_ratio(state, "x_split_views", "load / read and split into views", x_views);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.text.size()));
}
BENCHMARK(BM_load)->UseManualTime()->Unit(benchmark::kMillisecond);

// The parts of a load, for finding where its time goes. Destroying the
// stores is left out of the times, as it is in BM_load.

// The whole text into a new store: the parser plus the store's appends.
void BM_load_parse_only(benchmark::State& state) {
    Files& f = files();
    for (auto _ : state) {
        auto t = Clock::now();
        Result<FactStore> file = parse_chemical_text(f.text, "MODEL.DAT");
        state.SetIterationTime(seconds_since(t));
        if (!file) std::abort();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.text.size()));
}
BENCHMARK(BM_load_parse_only)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every line parsed to a fact and dropped: the parser without the store.
void BM_line_parse_only(benchmark::State& state) {
    Files& f = files();
    const std::vector<std::string_view> lines = split_views(f.text);
    for (auto _ : state) {
        for (std::string_view line : lines) {
            Result<AnyFact> fact = parse_fact_line(line);
            benchmark::DoNotOptimize(fact.ok());
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.text.size()));
}
BENCHMARK(BM_line_parse_only)->Unit(benchmark::kMillisecond);

// The model's facts appended to an empty store: the store without the parser.
void BM_store_append_only(benchmark::State& state) {
    Files& f = files();
    const std::vector<Chemical> lobes = f.model.chemical.all();
    const std::vector<AtomLocation> places = f.model.atomlocation.all();
    for (auto _ : state) {
        FactStore s;
        auto t = Clock::now();
        for (const Chemical& c : lobes) s.chemical.append(c);
        for (const AtomLocation& p : places) s.atomlocation.append(p);
        state.SetIterationTime(seconds_since(t));
        benchmark::DoNotOptimize(s.chemical.size());
    }
}
BENCHMARK(BM_store_append_only)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_save(benchmark::State& state) {
    Files& f = files();
    const std::string plain_path = (f.dir / "PLAIN.DAT").string();
    const std::string saved_path = (f.dir / "SAVED.DAT").string();
    double save = 0, write = 0;
    auto save_once = [&] {
        const auto t = Clock::now();
        if (!save_chemical_file(f.model, saved_path).ok()) std::abort();
        save = seconds_since(t);
    };
    auto write_once = [&] {
        const auto t = Clock::now();
        write_plain(plain_path, f.text);
        write = seconds_since(t);
    };
    save_once();  // the warm-up: both files exist from here on
    write_once();
    std::vector<double> x_write;
    bool save_first = false;
    for (auto _ : state) {
        save_first = !save_first;
        settle(saved_path);
        settle(plain_path);
        if (save_first) save_once();
        write_once();
        if (!save_first) save_once();
        state.SetIterationTime(save);
        x_write.push_back(save / write);
    }
    set_ratio(state, "x_write", "save / one plain write of the same bytes", x_write);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.text.size()));
}
BENCHMARK(BM_save)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_fact_lines_only(benchmark::State& state) {
    Files& f = files();
    for (auto _ : state) {
        std::string text = fact_lines(f.model);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.text.size()));
}
BENCHMARK(BM_fact_lines_only)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Freed memory stays with the program (see the top of this file).
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    return orbi::bench::run_with_ratios(argc, argv, [](const orbi::bench::RatioReporter&) {
        for (const auto& [label, ratio] : g_ratios) std::printf("%s = %.2f\n", label.c_str(), ratio);
    });
}
