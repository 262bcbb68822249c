// A full drawing pass of generated 1,000- and 10,000-atom models on the
// 640x480 16-colour page, against filling exactly the same ellipses in the
// same order straight onto the page without the store. The ratio is what
// the pass costs beyond the pixels: the redraw marking of the store, the
// per-atom lookups, the depth sort, the transforms and the symbol column.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "chemistry/atom_orbitals.h"
#include "chemistry/chosen_bond.h"
#include "chemistry/element_shells.h"
#include "geometry/model_motion.h"
#include "geometry/view.h"
#include "hosts/headless/headless_backend.h"
#include "ratio_reporter.h"
#include "render/drawing.h"
#include "render/graphics_view.h"
#include "render/redraw.h"
#include "ui/screen_layout.h"

namespace {

using namespace orbi;

struct Rig {
    HeadlessBackend backend{{}, "."};
    Pc pc{PcConfig{}, backend};
    FactStore store;
    PrivateStore priv;
    Session s{pc, store, priv};

    explicit Rig(int atoms) {
        pc.graphics.init({9, 2}, "");
        pc.graphics.restore_crt_mode();
        store.put_start_facts();
        for (const auto& p : k_start_windows) pc.windows.make(p);
        pc.windows.shift_to(win::work);
        uint32_t seed = 2024;
        auto next = [&seed](int n) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
        };
        const auto table = element_shell_table();
        for (int n = 1; n <= atoms; ++n) {
            const auto& row = table[static_cast<size_t>(next(static_cast<int>(table.size())))];
            const auto atom = static_cast<int16_t>(n);
            for (int k = 0; k < 9; ++k)
                store.chemical.append(
                    Chemical{A{atom, Symbol(row.symbol), O{Symbol("2s"), 1, Symbol("no"), 0}}});
            store.atomlocation.append(AtomLocation{
                atom,
                L{static_cast<int16_t>(next(28000) - 14000), static_cast<int16_t>(next(20000) - 10000),
                  static_cast<int16_t>(next(30000) - 15000), 0.3 + next(90) / 100.0, 6.2832, 6.2832, 6.2832,
                  row.colour},
                1});
        }
        store.set_atom_count(static_cast<int16_t>(atoms + 1));
        enter_graphics_view(s);
    }
};

using Clock = orbi::bench::ThreadCpuClock;
using orbi::bench::seconds_since;

struct Ellipse {
    int16_t x, y, rx, ry;
    int colour;
};

// The ellipses one pass draws, in the order it draws them.
std::vector<Ellipse> ellipses_of(Rig& rig) {
    std::vector<std::pair<int16_t, int16_t>> order;
    std::vector<Ellipse> by_atom;
    for (const auto& loc : rig.store.atomlocation.all()) {
        auto o = view_transform(rig.store, Point3{loc.l.x, loc.l.y, loc.l.z});
        Placed p = place(false, o->x, o->y, round16(2000 * loc.l.radius));
        Pixel at = screen_point(639, 479, p.u, p.v);
        Pixel r = screen_radius(639, 479, p.radius);
        order.emplace_back(static_cast<int16_t>(by_atom.size()), o->z);
        by_atom.push_back({at.x, at.y, r.x, r.y, (loc.l.colour >> 8) & 15});
    }
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.second < b.second; });
    std::vector<Ellipse> out;
    for (auto& [i, d] : order) out.push_back(by_atom[static_cast<size_t>(i)]);
    return out;
}

// Each iteration draws the pass and then fills its ellipses directly, so
// both are timed under the same conditions (this machine's single runs vary
// by a third), each by the processor time of the thread, so that neither is
// charged for time another program took (ThreadCpuClock); the reported time
// is the pass's alone.
std::map<int, double> g_draw_over_fill;

void BM_draw_model(benchmark::State& state) {
    const int atoms = static_cast<int>(state.range(0));
    Rig rig(atoms);
    Rig plain(atoms);
    const std::vector<Ellipse> list = ellipses_of(plain);
    Graphics& g = plain.pc.graphics;
    double draw = 0, fill = 0;
    for (auto _ : state) {
        rig.pc.windows.go_to(win::symbols);
        rig.pc.windows.clear();
        auto t = Clock::now();
        draw_model(rig.s);
        const double took = seconds_since(t);
        benchmark::DoNotOptimize(rig.pc.graphics.page(0).data());
        draw += took;
        state.SetIterationTime(took);

        t = Clock::now();
        for (const Ellipse& e : list) {
            g.set_fill_style(1, e.colour);
            g.fill_ellipse_plain(e.x, e.y, e.rx, e.ry);
        }
        benchmark::DoNotOptimize(g.page(0).data());
        fill += seconds_since(t);
    }
    if (fill > 0) g_draw_over_fill[atoms] = draw / fill;
    state.counters["x_fill"] = fill > 0 ? draw / fill : 0;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_draw_model)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Bond lines of 100,000 lobes. The crafted model gives them all to atom 1,
// with one name and partner 2 (a file can say so); the plain one spreads
// them over 10,000 atoms, ten lobes each, every lobe bonded to the next
// atom. Both draw 100,000 thin lines between atoms 143 units apart, so the
// ratio shows whether finding the thick bonds grows with the lobes of one
// atom.
struct BondRig : Rig {
    explicit BondRig(bool crafted) : Rig(0) {
        constexpr int k_lobes = 100000;
        const int atoms = crafted ? 2 : 10000;
        for (int n = 1; n <= atoms; ++n)
            store.atomlocation.append(AtomLocation{
                static_cast<int16_t>(n),
                L{static_cast<int16_t>(n % 2 * 143), 0, 0, 0.77, 6.2832, 6.2832, 6.2832, 1537}, 1});
        for (int i = 0; i < k_lobes; ++i) {
            const int atom = crafted ? 1 : i / 10 + 1;
            const int partner = crafted ? 2 : atom % atoms + 1;
            const std::string name = crafted ? "sp3'" : "sp3" + std::to_string(i % 10);
            store.chemical.append(
                Chemical{A{static_cast<int16_t>(atom), Symbol("C "),
                           O{Symbol(name), 1, Symbol("no"), static_cast<int16_t>(partner)}}});
        }
        store.set_atom_count(static_cast<int16_t>(atoms + 1));
    }
};

void BM_draw_bonds(benchmark::State& state) {
    BondRig rig(state.range(0) != 0);
    for (auto _ : state) {
        draw_bonds(rig.s);
        benchmark::DoNotOptimize(rig.pc.graphics.page(0).data());
    }
}
BENCHMARK(BM_draw_bonds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One bond added to a placed model of 1,000 atoms, as the Bond command does
// it once the candidate is chosen: the bond and the placement of the new
// atom, re-centring, and the redraw. Reported against one 70 Hz frame.
void BM_bond_into_1000(benchmark::State& state) {
    Rig rig(1000);
    const auto hydrogen = element_shells("H ");
    append_atom_orbitals(rig.store, 1001, *hydrogen);
    rig.store.set_atom_count(1002);
    const FactStore before = rig.store;
    for (auto _ : state) {
        state.PauseTiming();
        rig.store = before;
        rig.store.number.prepend(Number{2});
        rig.store.bondlist.append(BondList{1, 1, 1001, Symbol("2s"), Symbol("1s"), Symbol("\xE5")});
        state.ResumeTiming();
        const ChosenBond bond = make_chosen_bond(rig.store, rig.priv, 1);
        if (!bond.placed) state.SkipWithError("the hydrogen was not placed");
        recentre_model(rig.store);
        enter_graphics_view(rig.s);
        redraw_model(rig.s);
        benchmark::DoNotOptimize(rig.pc.graphics.page(0).data());
    }
}
BENCHMARK(BM_bond_into_1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return orbi::bench::run_with_ratios(argc, argv, [](const orbi::bench::RatioReporter& r) {
        for (const auto& [atoms, ratio] : g_draw_over_fill)
            std::printf("draw_model / direct fill, %d atoms = %.2f\n", atoms, ratio);
        r.print_ratio("BM_draw_bonds/1", "BM_draw_bonds/0",
                      "draw_bonds, 100,000 lobes of one atom / spread over 10,000 atoms");
        if (auto it = r.seconds().find("BM_bond_into_1000/real_time"); it != r.seconds().end())
            std::printf("one bond into 1,000 atoms / one 70 Hz frame = %.2f\n", it->second * 70);
    });
}
