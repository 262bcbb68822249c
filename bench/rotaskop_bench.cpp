// One frame of the viewer (turn, depth sort, clear and draw on the hidden
// page) for 100, 1,000 and 10,000 atoms in the 640x350 16-colour mode,
// against filling exactly the same ellipses in the same order straight onto
// the page. Reported as the share of one 1/70 s display tick and as the
// ratio to the direct fill.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "ratio_reporter.h"
#include "viewer/frame.h"

namespace {

using namespace orbi;
using namespace orbi::viewer;

// Atoms spread over the screen's reach, radii of common atoms (0.3 to 1.2).
std::vector<ViewerAtom> cloud(int n) {
    std::vector<ViewerAtom> atoms;
    uint32_t seed = 1993;
    auto next = [&seed](int m) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(m));
    };
    for (int i = 0; i < n; ++i)
        atoms.push_back(
            ViewerAtom{static_cast<int16_t>(next(28000) - 14000), static_cast<int16_t>(next(22000) - 11000),
                       static_cast<int16_t>(next(28000) - 14000), static_cast<int16_t>(540 + next(1620)),
                       static_cast<int16_t>(1 + next(15)), 0});
    return atoms;
}

Graphics two_page_screen() {
    Graphics g(Adapter::vga);
    g.init({9, 1}, "");
    return g;
}

// The angles of frame i, as the animation steps them.
int angle(int64_t i) {
    return static_cast<int>(i % 180);
}

void BM_frame(benchmark::State& state) {
    const auto atoms = cloud(static_cast<int>(state.range(0)));
    Graphics g = two_page_screen();
    FrameDrawer drawer;
    int64_t i = 0;
    for (auto _ : state) {
        drawer.draw(g, atoms, angle(i), 30, static_cast<int>(i & 1));
        benchmark::DoNotOptimize(g.page(static_cast<int>(i & 1)).data());
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_frame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_direct_fill(benchmark::State& state) {
    const auto atoms = cloud(static_cast<int>(state.range(0)));
    Graphics g = two_page_screen();
    // The ellipses of the same frames, worked out before timing.
    std::vector<std::vector<EllipseSpec>> frames;
    FrameDrawer drawer;
    for (int a = 0; a < 180; ++a) {
        drawer.draw(g, atoms, a, 30, 0);
        std::vector<EllipseSpec> list;
        for (const auto& p : drawer.last_frame()) list.push_back(ellipse_of(p));
        frames.push_back(std::move(list));
    }
    g.set_colour(0);
    int64_t i = 0;
    for (auto _ : state) {
        g.set_active_page(static_cast<int>(i & 1));
        for (const EllipseSpec& e : frames[static_cast<std::size_t>(angle(i))]) {
            g.set_fill_style(1, e.colour);
            g.fill_ellipse(e.x, e.y, e.rx, e.ry);
        }
        benchmark::DoNotOptimize(g.page(static_cast<int>(i & 1)).data());
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_direct_fill)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return orbi::bench::run_with_ratios(argc, argv, [](const orbi::bench::RatioReporter& r) {
        constexpr double k_tick = 1.0 / 70.0;
        for (const char* n : {"100", "1000", "10000"}) {
            const std::string frame = std::string("BM_frame/") + n;
            auto it = r.seconds().find(frame);
            if (it != r.seconds().end())
                std::printf("frame / 1/70 s tick, %s atoms = %.3f\n", n, it->second / k_tick);
            r.print_ratio(frame, std::string("BM_direct_fill/") + n,
                          std::string("frame / direct fill, ") + n + " atoms");
        }
    });
}
