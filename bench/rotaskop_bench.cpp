// One frame of the viewer (turn, depth sort, clear and draw on the hidden
// page) for 100, 1,000, 10,000 and 32,767 atoms (the most a model can
// number) in the 640x350 16-colour mode, against filling exactly the same
// ellipses in the same order straight onto a page. Reported as the share of
// one 1/70 s display tick and as the ratio to the direct fill.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "machine/graphics.h"
#include "ratio_reporter.h"
#include "viewer/frame.h"

namespace {

using namespace orbi;
using namespace orbi::viewer;
using Clock = orbi::bench::ThreadCpuClock;
using orbi::bench::median;
using orbi::bench::seconds_since;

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

struct Figures {
    double frame = 0;      // the median frame, in seconds
    double over_fill = 0;  // the median of frame / direct fill
};
std::map<int, Figures> g_figures;

// Each iteration draws a frame and then fills the frame's own ellipses
// straight onto the other page, both timed by the processor time of the
// thread (ThreadCpuClock), so the two run under the same conditions and
// neither is charged for time another program took; the reported time is
// the frame's alone. The figures printed
// at the end are medians over the iterations, so a frame that another
// program interrupted does not move them.
void BM_frame(benchmark::State& state) {
    const auto atoms = cloud(static_cast<int>(state.range(0)));
    Graphics g = two_page_screen();
    Graphics plain = two_page_screen();
    FrameDrawer drawer;
    std::vector<EllipseSpec> list;
    std::vector<double> frames, ratios;
    int64_t i = 0;
    for (auto _ : state) {
        const int page = static_cast<int>(i & 1);
        auto t = Clock::now();
        drawer.draw(g, atoms, angle(i), 30, page);
        const double frame = seconds_since(t);
        benchmark::DoNotOptimize(g.page(page).data());
        state.SetIterationTime(frame);

        list.clear();
        for (const auto& p : drawer.last_frame()) list.push_back(ellipse_of(p));
        t = Clock::now();
        plain.set_active_page(page);
        plain.set_colour(0);
        for (const EllipseSpec& e : list) {
            plain.set_fill_style(1, e.colour);
            plain.fill_ellipse(e.x, e.y, e.rx, e.ry);
        }
        benchmark::DoNotOptimize(plain.page(page).data());
        const double fill = seconds_since(t);
        frames.push_back(frame);
        if (fill > 0) ratios.push_back(frame / fill);
        ++i;
    }
    g_figures[static_cast<int>(state.range(0))] = Figures{median(frames), median(ratios)};
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_frame)->Arg(100)->Arg(1000)->Arg(10000)->Arg(32767)->UseManualTime()->Unit(
    benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return orbi::bench::run_with_ratios(argc, argv, [](const orbi::bench::RatioReporter&) {
        constexpr double k_tick = 1.0 / 70.0;
        for (const auto& [n, f] : g_figures) {
            std::printf("frame / 1/70 s tick, %d atoms = %.3f\n", n, f.frame / k_tick);
            std::printf("frame / direct fill, %d atoms = %.2f\n", n, f.over_fill);
        }
    });
}
