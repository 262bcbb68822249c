// Filled ellipses on the 640x480 16-colour page against the plain memory
// fill of exactly the same pixels, span by span. The ratio is what the
// ellipse code costs over the writes it cannot avoid (row widths, clipping,
// the outline).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "machine/graphics.h"
#include "ratio_reporter.h"

namespace {

using orbi::Graphics;

struct Ellipse {
    int x, y, rx, ry, colour;
};

struct Span {
    int y, x1, x2;  // absolute, inclusive
    uint8_t colour;
};

constexpr int k_count = 2000;

// Atom-sized ellipses spread over the screen, some cut by its edges;
// deterministic so every run draws the same.
const std::vector<Ellipse>& ellipses() {
    static const std::vector<Ellipse> list = [] {
        std::vector<Ellipse> v;
        uint32_t s = 12345;
        auto next = [&s](int n) {
            s = s * 1664525u + 1013904223u;
            return static_cast<int>((s >> 8) % static_cast<uint32_t>(n));
        };
        for (int i = 0; i < k_count; ++i)
            v.push_back({next(680) - 20, next(520) - 20, 2 + next(59), 2 + next(44), 1 + i % 15});
        return v;
    }();
    return list;
}

Graphics vga() {
    Graphics g(orbi::Adapter::vga);
    g.init({9, 2}, "");
    return g;
}

// The spans the plain fill writes, taken from the drawing itself: each
// ellipse alone on a clear page, read back row by row.
const std::vector<Span>& spans() {
    static const std::vector<Span> list = [] {
        std::vector<Span> v;
        Graphics g = vga();
        for (const Ellipse& e : ellipses()) {
            g.set_fill_style(1, e.colour);
            g.fill_ellipse_plain(e.x, e.y, e.rx, e.ry);
            const auto& page = g.page(0);
            for (int y = std::max(0, e.y - e.ry); y <= std::min(g.max_y(), e.y + e.ry); ++y) {
                const uint8_t* row = &page[static_cast<size_t>(y) * 640];
                int x = std::max(0, e.x - e.rx);
                const int end = std::min(g.max_x(), e.x + e.rx);
                while (x <= end && row[x] == 0) ++x;
                int x2 = x;
                while (x2 + 1 <= end && row[x2 + 1] != 0) ++x2;
                if (x <= end) v.push_back({y, x, x2, static_cast<uint8_t>(e.colour)});
            }
            g.clear_device();
        }
        return v;
    }();
    return list;
}

int64_t span_pixels() {
    int64_t n = 0;
    for (const Span& s : spans()) n += s.x2 - s.x1 + 1;
    return n;
}

void BM_fill_ellipse_plain(benchmark::State& state) {
    Graphics g = vga();
    for (auto _ : state) {
        for (const Ellipse& e : ellipses()) {
            g.set_fill_style(1, e.colour);
            g.fill_ellipse_plain(e.x, e.y, e.rx, e.ry);
        }
        benchmark::DoNotOptimize(g.page(0).data());
    }
    state.SetItemsProcessed(state.iterations() * span_pixels());
}
BENCHMARK(BM_fill_ellipse_plain);

void BM_fill_ellipse_outlined(benchmark::State& state) {
    Graphics g = vga();
    g.set_colour(0);
    for (auto _ : state) {
        for (const Ellipse& e : ellipses()) {
            g.set_fill_style(1, e.colour);
            g.fill_ellipse(e.x, e.y, e.rx, e.ry);
        }
        benchmark::DoNotOptimize(g.page(0).data());
    }
    state.SetItemsProcessed(state.iterations() * span_pixels());
}
BENCHMARK(BM_fill_ellipse_outlined);

void BM_baseline_span_fill(benchmark::State& state) {
    std::vector<uint8_t> page(640 * 480, 0);
    const std::vector<Span>& list = spans();
    for (auto _ : state) {
        for (const Span& s : list)
            std::memset(&page[static_cast<size_t>(s.y) * 640 + s.x1], s.colour,
                        static_cast<size_t>(s.x2 - s.x1 + 1));
        benchmark::DoNotOptimize(page.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * span_pixels());
}
BENCHMARK(BM_baseline_span_fill);

}  // namespace

int main(int argc, char** argv) {
    return orbi::bench::run_with_ratios(argc, argv, [](const orbi::bench::RatioReporter& r) {
        std::printf("\n%lld pixels in %zu spans per pass of %d ellipses\n",
                    static_cast<long long>(span_pixels()), spans().size(), k_count);
        for (const auto& [name, s] : r.seconds())
            if (name != "BM_baseline_span_fill")
                r.print_ratio(name, "BM_baseline_span_fill", name + " / BM_baseline_span_fill");
    });
}
