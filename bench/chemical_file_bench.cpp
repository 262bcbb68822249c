// Loading and saving a generated 10,000-atom model (90,000 chemical lines,
// 10,000 atomlocation lines), each beside a baseline on the same bytes:
//   load  = read the file, parse every line, load_into a started store;
//   split = read the same file and split it into lines, nothing else;
//   save  = fact_lines plus the atomic save (temporary file, rename);
//   write = write the same bytes to the file at once.
// Each iteration runs the subject and its baseline back to back, so the
// counter "x_baseline" (subject time / baseline time) is measured under the
// same conditions; the reported time is the subject's alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "files/chemical_file.h"
#include "files/chemical_text.h"

namespace {

using namespace orbi;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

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

double seconds_since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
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

void write_plain(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    ::close(fd);
}

void set_ratio(benchmark::State& state, const char* name, double subject, double baseline) {
    state.counters[name] = baseline > 0 ? subject / baseline : 0;
}

void BM_load(benchmark::State& state) {
    Files& f = files();
    double load = 0, split = 0, views = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        std::vector<std::string> lines = split_lines(f.model_path);
        split += seconds_since(t);
        benchmark::DoNotOptimize(lines.data());

        t = Clock::now();
        std::string bytes = read_plain(f.model_path);
        std::vector<std::string_view> line_views = split_views(bytes);
        views += seconds_since(t);
        benchmark::DoNotOptimize(line_views.data());

        FactStore store;
        store.put_start_facts();
        t = Clock::now();
        Result<FactStore> file = read_chemical_file(f.model_path);
        if (!file) std::abort();
        load_into(store, std::move(*file));
        const double took = seconds_since(t);
        load += took;
        state.SetIterationTime(took);
        if (store.chemical.size() != std::size_t{k_atoms} * k_lobes) std::abort();
    }
    set_ratio(state, "x_split", load, split);
    set_ratio(state, "x_split_views", load, views);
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
    for (auto _ : state) {
        auto t = Clock::now();
        write_plain(plain_path, f.text);
        write += seconds_since(t);

        t = Clock::now();
        if (!save_chemical_file(f.model, saved_path).ok()) std::abort();
        const double took = seconds_since(t);
        save += took;
        state.SetIterationTime(took);
    }
    set_ratio(state, "x_write", save, write);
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

BENCHMARK_MAIN();
