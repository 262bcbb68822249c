// Labels of a worksheet picture for a large model. 32,766 atoms, a cloud
// spread over a 3x VGA picture as the page's large models are, get their
// labels placed (every atom against the labels and atoms near it); the
// baseline is a tenth of the atoms on a tenth of the picture, as crowded,
// so the ratio per atom is near 1 when the cost grows with the atoms and
// near 10 when every label is tried against every other. Then the whole 3x
// picture of 32,766 atoms with labels against the same without them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "files/chemical_text.h"
#include "ratio_reporter.h"
#include "render/worksheet_drawing.h"
#include "render/worksheet_labels.h"

namespace {

using namespace orbi;
using Clock = orbi::bench::ThreadCpuClock;
using orbi::bench::seconds_since;

constexpr int k_scale = 3, k_width = 640 * k_scale, k_height = 480 * k_scale;

uint32_t g_seed = 1993;
int next(int n) {
    g_seed = g_seed * 1664525u + 1013904223u;
    return static_cast<int>((g_seed >> 8) % static_cast<uint32_t>(n));
}

// The picture for `count` atoms: as crowded as 32,766 on the whole one.
int side(int whole, int count) {
    return static_cast<int>(whole * std::sqrt(count / 32766.0));
}

std::vector<tool::LabelAtom> cloud_atoms(int count) {
    const char* symbols[] = {"C", "H", "O", "N", "Cl"};
    std::vector<tool::LabelAtom> atoms;
    for (int n = 1; n <= count; ++n) {
        const double r = (6 + next(22)) * k_scale;
        atoms.push_back(tool::LabelAtom{static_cast<int16_t>(n), 1.0 * next(side(k_width, count)),
                                        1.0 * next(side(k_height, count)), r, r * 0.75, symbols[next(5)]});
    }
    return atoms;
}

// The placement of `count` atoms, per atom.
std::map<int, double> g_per_atom;

void BM_place_labels(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto atoms = cloud_atoms(count);
    double took = 0;
    for (auto _ : state) {
        const auto t = Clock::now();
        auto placed = tool::place_labels(atoms, side(k_width, count), side(k_height, count), k_scale);
        const double s = seconds_since(t);
        benchmark::DoNotOptimize(placed.data());
        took += s;
        state.SetIterationTime(s);
    }
    g_per_atom[count] = took / static_cast<double>(state.iterations()) / count;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_place_labels)->Arg(3276)->Arg(32766)->UseManualTime()->Unit(benchmark::kMillisecond);

// The page's benchmark cloud: 32,766 atoms over the screen's reach.
FactStore cloud_model() {
    std::string text = "chemical_name(\"cloud\")\n", places;
    for (int i = 1; i <= 32766; ++i) {
        const int x = next(28000) - 14000, y = next(22000) - 11000, z = next(28000) - 14000;
        char line[128];
        std::snprintf(line, sizeof line, "atomlocation(%d,l(%d,%d,%d,%.4f,0,0,0,%d),1)\n", i, x, y, z,
                      (540 + next(1620)) / 1800.0, (1 + next(15)) * 256);
        places += line;
        text += "chemical(a(" + std::to_string(i) + ",\"C \",o(\"2s\",2,\"no\",0)))\n";
    }
    auto parsed = parse_chemical_text(text + places + "atom_count(32767)\n", "cloud");
    return parsed.ok() ? std::move(*parsed) : FactStore{};
}

// Each iteration draws the picture with labels and then without, both
// timed alike; the reported time is the labelled one.
double g_labelled_over_bare = 0;

void BM_worksheet_32766(benchmark::State& state) {
    const FactStore model = cloud_model();
    if (model.atomlocation.all().empty()) state.SkipWithError("the cloud did not parse");
    const tool::PictureOptions options;
    double labelled = 0, bare = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        auto with = tool::worksheet_drawing(FactStore(model), options, {.scale = k_scale, .labels = true});
        const double s = seconds_since(t);
        labelled += s;
        state.SetIterationTime(s);
        t = Clock::now();
        auto without = tool::worksheet_drawing(FactStore(model), options, {.scale = k_scale});
        bare += seconds_since(t);
        if (!with || !without) state.SkipWithError("no picture");
    }
    if (bare > 0) g_labelled_over_bare = labelled / bare;
}
BENCHMARK(BM_worksheet_32766)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return orbi::bench::run_with_ratios(argc, argv, [](const orbi::bench::RatioReporter&) {
        if (g_per_atom.count(3276) && g_per_atom.count(32766) && g_per_atom[3276] > 0)
            std::printf("placing labels, per atom: 32,766 atoms / 3,276 atoms = %.2f\n",
                        g_per_atom[32766] / g_per_atom[3276]);
        if (g_labelled_over_bare > 0)
            std::printf("3x picture of 32,766 atoms, labelled / without labels = %.2f\n",
                        g_labelled_over_bare);
    });
}
