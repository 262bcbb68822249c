#include "analysis/closest_pairs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "analysis/geometry_report.h"

namespace orbi::tool {
namespace {

// The order of the report: shorter first, then by atom numbers.
bool before(const Contact& x, const Contact& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    if (x.a != y.a) return x.a < y.a;
    return x.b < y.b;
}

// Whether a list ascending by (a, b), bonds or ionic pairs, holds a-b.
template <class Pair>
bool listed(const std::vector<Pair>& pairs, int16_t a, int16_t b) {
    auto it = std::lower_bound(
        pairs.begin(), pairs.end(), std::make_pair(a, b),
        [](const Pair& x, const std::pair<int16_t, int16_t>& key) { return std::make_pair(x.a, x.b) < key; });
    return it != pairs.end() && it->a == a && it->b == b;
}

struct Placed {
    Vec3 p;
    int16_t number;
};

// The best `count` pairs seen so far, as a heap with the worst on top.
class Best {
public:
    explicit Best(size_t count) : count_(count) { kept_.reserve(count); }
    void offer(const Contact& c) {
        if (kept_.size() < count_) {
            kept_.push_back(c);
            std::push_heap(kept_.begin(), kept_.end(), before);
        } else if (before(c, kept_.front())) {
            std::pop_heap(kept_.begin(), kept_.end(), before);
            kept_.back() = c;
            std::push_heap(kept_.begin(), kept_.end(), before);
        }
    }
    bool full() const { return kept_.size() == count_; }
    double worst() const { return kept_.front().distance; }
    std::vector<Contact> sorted() && {
        std::sort_heap(kept_.begin(), kept_.end(), before);
        return std::move(kept_);
    }

private:
    size_t count_;
    std::vector<Contact> kept_;
};

// Every pair of atoms in the same or neighbouring cells of edge `edge`,
// offered to `best` when not bonded.
void compare_near_pairs(const ModelView& m, const std::vector<Placed>& atoms, const Vec3& low, double edge,
                        Best& best) {
    auto cell_of = [&](double v, double from) { return static_cast<int64_t>(std::floor((v - from) / edge)); };
    int64_t cells[3] = {1, 1, 1};
    for (const auto& a : atoms) {
        cells[0] = std::max(cells[0], cell_of(a.p.x, low.x) + 2);
        cells[1] = std::max(cells[1], cell_of(a.p.y, low.y) + 2);
        cells[2] = std::max(cells[2], cell_of(a.p.z, low.z) + 2);
    }
    struct InCell {
        int64_t cell;
        uint32_t atom;
    };
    std::vector<InCell> grid;
    grid.reserve(atoms.size());
    for (uint32_t i = 0; i < atoms.size(); ++i) {
        const Vec3& p = atoms[i].p;
        grid.push_back(
            {(cell_of(p.x, low.x) * cells[1] + cell_of(p.y, low.y)) * cells[2] + cell_of(p.z, low.z), i});
    }
    std::sort(grid.begin(), grid.end(), [](const InCell& x, const InCell& y) {
        return x.cell != y.cell ? x.cell < y.cell : x.atom < y.atom;
    });

    auto offer = [&](uint32_t i, uint32_t j) {
        const Placed &p = atoms[std::min(i, j)], &q = atoms[std::max(i, j)];
        if (listed(m.bonds, p.number, q.number) || listed(m.ionic, p.number, q.number)) return;
        best.offer({p.number, q.number, distance(p.p, q.p)});
    };
    // Each pair of neighbouring cells once: the cell itself, and the 13 of
    // its 26 neighbours that come after it.
    std::vector<std::array<int64_t, 3>> forward;
    for (int64_t dx = -1; dx <= 1; ++dx)
        for (int64_t dy = -1; dy <= 1; ++dy)
            for (int64_t dz = -1; dz <= 1; ++dz)
                if (std::array<int64_t, 3>{dx, dy, dz} > std::array<int64_t, 3>{0, 0, 0})
                    forward.push_back({dx, dy, dz});

    for (size_t begin = 0; begin < grid.size();) {
        const int64_t cell = grid[begin].cell;
        size_t end = begin;
        while (end < grid.size() && grid[end].cell == cell) ++end;
        for (size_t x = begin; x < end; ++x)
            for (size_t y = x + 1; y < end; ++y) offer(grid[x].atom, grid[y].atom);
        const int64_t cz = cell % cells[2], cy = (cell / cells[2]) % cells[1],
                      cx = cell / cells[2] / cells[1];
        for (const auto& d : forward) {
            const int64_t nx = cx + d[0], ny = cy + d[1], nz = cz + d[2];
            if (nx < 0 || ny < 0 || nz < 0 || nx >= cells[0] || ny >= cells[1] || nz >= cells[2]) continue;
            const int64_t other = (nx * cells[1] + ny) * cells[2] + nz;
            auto at = std::lower_bound(grid.begin(), grid.end(), other,
                                       [](const InCell& g, int64_t c) { return g.cell < c; });
            for (; at != grid.end() && at->cell == other; ++at)
                for (size_t x = begin; x < end; ++x) offer(grid[x].atom, at->atom);
        }
        begin = end;
    }
}

}  // namespace

std::vector<Contact> closest_unbonded_pairs(const ModelView& m, size_t count) {
    std::vector<Placed> atoms;
    for (const auto& a : m.atoms)
        if (a.position) atoms.push_back({*a.position, a.number});
    if (count == 0 || atoms.size() < 2) return {};

    Vec3 low = atoms[0].p, high = atoms[0].p;
    for (const auto& a : atoms) {
        low = {std::min(low.x, a.p.x), std::min(low.y, a.p.y), std::min(low.z, a.p.z)};
        high = {std::max(high.x, a.p.x), std::max(high.y, a.p.y), std::max(high.z, a.p.z)};
    }
    const double span = std::max({high.x - low.x, high.y - low.y, high.z - low.z});
    // About one atom a cell where they are spread evenly, never cells below
    // an angstrom (bonded atoms are farther apart), nor so many that a cell
    // number would not fit.
    double volume = 1;
    for (double side : {high.x - low.x, high.y - low.y, high.z - low.z}) volume *= std::max(side, 1.0);
    double edge = std::max({1.0, std::cbrt(volume / static_cast<double>(atoms.size())), span / 1e5});

    for (;;) {
        Best best(count);
        compare_near_pairs(m, atoms, low, edge, best);
        // Atoms in cells that are not neighbours are more than `edge` apart:
        // once the worst pair kept is shorter, no pair left out can be among
        // the closest. (The margin covers rounding in the cell numbers.)
        // With every atom within one edge of every other, all pairs were seen.
        if ((best.full() && best.worst() < edge * (1 - 1e-9)) || span < edge) return std::move(best).sorted();
        edge *= 2;
    }
}

}  // namespace orbi::tool
