// orbitool export of a generated 10,000-atom chain as SDF against the same
// export as XYZ. Each iteration runs both back to back, so the counter
// "x_xyz" (SDF time / XYZ time) is measured under the same conditions on a
// busy machine; the reported time is the SDF one.
//   BM_export = the whole verb as a user runs it (read the model file, build
//     the molecule, write the output file); the target is x_xyz below 3;
//   BM_write = Open Babel's part alone (molecule to text), where the MDL
//     writer's own copy of the molecule and its V3000 block remain.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "orbitool/babel/babel_bridge.h"
#include "orbitool/cli.h"

namespace {

using namespace orbi;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int k_atoms = 10000;

// Where atom i of the chain goes: carbons 2002 model units (1.54 angstroms)
// apart, snaking through a cube row by row and layer by layer.
std::array<int, 3> snake(int i, int side) {
    const int z = i / (side * side), row = i / side % side, col = i % side;
    const int y = z % 2 == 0 ? row : side - 1 - row;
    const int x = (y + z * side) % 2 == 0 ? col : side - 1 - col;
    const int centre = (side - 1) * 2002 / 2;
    return {x * 2002 - centre, y * 2002 - centre, z * 2002 - centre};
}

int cube_side(int atoms) {
    int side = 1;
    while (side * side * side < atoms) ++side;
    return side;
}

std::string chain_file_text() {
    std::string text = "chemical_name(\"chain\")\n";
    char line[128];
    for (int i = 1; i <= k_atoms; ++i)
        for (int partner : {i - 1, i + 1})
            if (partner >= 1 && partner <= k_atoms) {
                std::snprintf(line, sizeof line, "chemical(a(%d,\"C \",o(\"sp3\",1,\"\xE5\",%d)))\n", i,
                              partner);
                text += line;
            }
    const int side = cube_side(k_atoms);
    for (int i = 1; i <= k_atoms; ++i) {
        const auto p = snake(i - 1, side);
        std::snprintf(line, sizeof line, "atomlocation(%d,l(%d,%d,%d,0.772,0,0,0,1290),1)\n", i, p[0], p[1],
                      p[2]);
        text += line;
    }
    return text + "atom_count(" + std::to_string(k_atoms + 1) + ")\n";
}

struct Chain {
    fs::path dir;
    std::string model_path;
    tool::ModelView view;

    Chain() {
        dir = fs::temp_directory_path() / ("orbi-bench-tool-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        model_path = (dir / "CHAIN.DAT").string();
        std::ofstream(model_path, std::ios::binary) << chain_file_text();
        const int side = cube_side(k_atoms);
        for (int i = 0; i < k_atoms; ++i) {
            const auto p = snake(i, side);
            tool::ModelAtom a;
            a.number = static_cast<int16_t>(i + 1);
            a.element = "C";
            a.position = Vec3{p[0] / 1300.0, p[1] / 1300.0, p[2] / 1300.0};
            view.atoms.push_back(a);
            if (i > 0) view.bonds.push_back({static_cast<int16_t>(i), static_cast<int16_t>(i + 1), 1, 0});
        }
    }
    ~Chain() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const Chain& chain() {
    static const Chain c;
    return c;
}

double seconds_since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

double export_as(const char* ext) {
    const std::string out = (chain().dir / (std::string("out.") + ext)).string();
    std::ostringstream o, e;
    const auto t = Clock::now();
    if (tool::run_orbitool({"export", chain().model_path, out}, o, e) != 0) std::abort();
    return seconds_since(t);
}

double write_as(const char* id) {
    const auto t = Clock::now();
    auto text = tool::molecule_text(chain().view, id);
    const double took = seconds_since(t);
    if (!text) std::abort();
    benchmark::DoNotOptimize(text->text.data());
    return took;
}

template <class Run>
void sdf_against_xyz(benchmark::State& state, Run run) {
    double sdf = 0, xyz = 0;
    for (auto _ : state) {
        const double took = run("sdf");
        sdf += took;
        xyz += run("xyz");
        state.SetIterationTime(took);
    }
    state.counters["x_xyz"] = xyz > 0 ? sdf / xyz : 0;
}

void BM_export(benchmark::State& state) {
    sdf_against_xyz(state, export_as);
}
BENCHMARK(BM_export)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_write(benchmark::State& state) {
    sdf_against_xyz(state, write_as);
}
BENCHMARK(BM_write)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
