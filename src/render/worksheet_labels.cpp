#include "render/worksheet_labels.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "render/label_font.h"

namespace orbi::tool {
namespace {

// Boxes on the picture, kept in the cells of a uniform grid they cover
// (those off the picture in the edge cells), so that a question about a
// box looks only at its own cells.
class BoxGrid {
public:
    BoxGrid(int width, int height, int cell)
        : cell_(cell),
          cols_(std::max(width, 1) / cell + 1),
          rows_(std::max(height, 1) / cell + 1),
          cells_(static_cast<size_t>(cols_) * static_cast<size_t>(rows_)),
          starts_(cells_.size()) {}

    void add(const LabelBox& b, uint32_t id) {
        for (int r = row(b.top); r <= row(b.bottom - 1); ++r)
            for (int c = col(b.left); c <= col(b.right - 1); ++c) cells_[at(c, r)].push_back(Entry{b, id});
        ++starts_[at(col(b.left), row(b.top))];
    }

    // How many boxes added overlap `q`, counted up to `limit`. Each box is
    // counted in one cell only, the one holding the top-left corner of its
    // overlap with `q`; in a cell that lies inside `q` away from its top
    // and left cells, those are exactly the boxes that start there, so
    // their number is read without looking at them.
    int64_t count(const LabelBox& q, int64_t limit) const {
        const int c0 = col(q.left), c1 = col(q.right - 1), r0 = row(q.top), r1 = row(q.bottom - 1);
        int64_t n = 0;
        for (int r = r0; r <= r1 && n < limit; ++r)
            for (int c = c0; c <= c1 && n < limit; ++c) {
                if (c > c0 && c < c1 && r > r0 && r < r1) {
                    n += starts_[at(c, r)];
                    continue;
                }
                for (const Entry& e : cells_[at(c, r)])
                    if (e.box.overlaps(q) && col(std::max(e.box.left, q.left)) == c &&
                        row(std::max(e.box.top, q.top)) == r)
                        ++n;
            }
        return n;
    }

    // Each box whose cells include the one holding pixel (x, y), in the
    // order added, until `visit` returns true.
    template <class Visit>
    void each_at(int x, int y, Visit&& visit) const {
        for (const Entry& e : cells_[at(col(x), row(y))])
            if (visit(e.box, e.id)) return;
    }

private:
    struct Entry {
        LabelBox box;
        uint32_t id;
    };
    // Cells are `cell_` pixels square; x / cell_ truncates towards zero,
    // which only the clamped left and top cells see.
    int col(int x) const { return std::clamp(x / cell_, 0, cols_ - 1); }
    int row(int y) const { return std::clamp(y / cell_, 0, rows_ - 1); }
    size_t at(int c, int r) const {
        return static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c);
    }
    int cell_, cols_, rows_;
    std::vector<std::vector<Entry>> cells_;
    std::vector<int64_t> starts_;
};

// The box around an atom's whole ellipse: an atom that covers another
// holds the other's centre strictly inside it.
LabelBox ellipse_box(const LabelAtom& a) {
    return LabelBox{static_cast<int>(std::floor(a.cx - a.rx)), static_cast<int>(std::floor(a.cy - a.ry)),
                    static_cast<int>(std::floor(a.cx + a.rx)) + 1,
                    static_cast<int>(std::floor(a.cy + a.ry)) + 1};
}

}  // namespace

LabelBox LabelAtom::core() const {
    return LabelBox{static_cast<int>(cx - 0.8 * rx), static_cast<int>(cy - 0.8 * ry),
                    static_cast<int>(cx + 0.8 * rx) + 1, static_cast<int>(cy + 0.8 * ry) + 1};
}

bool LabelAtom::hidden_by(const LabelAtom& front) const {
    if (front.rx <= 0 || front.ry <= 0) return false;
    // In the front ellipse's own units: every point of this one (a circle
    // there as both have the screen's aspect) inside.
    const double dx = (cx - front.cx) / front.rx, dy = (cy - front.cy) / front.ry;
    const double size = std::max(rx / front.rx, ry / front.ry);
    // Most pairs a crowded picture asks about are far from it: the square
    // of the distance, well short of it, says so without the slower hypot.
    if (size > 1.0 || dx * dx + dy * dy > (1.0 - size) * (1.0 - size) * 1.01 + 1e-9) return false;
    return std::hypot(dx, dy) + size <= 1.0;
}

std::array<LabelBox, 8> label_places(const LabelAtom& d, int w, int h, int gap, double mx, double my) {
    // The places by direction: right, up-right, up, ... (screen y down).
    struct Spot {
        double angle, x, y;
    };
    const double dx = d.rx * 0.71, dy = d.ry * 0.71;
    constexpr double pi = std::numbers::pi;
    std::array<Spot, 8> spots = {{
        {0, d.cx + d.rx + gap, d.cy - h / 2.0},
        {pi / 4, d.cx + dx + gap, d.cy - dy - h},
        {pi / 2, d.cx - w / 2.0, d.cy - d.ry - gap - h},
        {3 * pi / 4, d.cx - dx - gap - w, d.cy - dy - h},
        {pi, d.cx - d.rx - gap - w, d.cy - h / 2.0},
        {-3 * pi / 4, d.cx - dx - gap - w, d.cy + dy},
        {-pi / 2, d.cx - w / 2.0, d.cy + d.ry + gap},
        {-pi / 4, d.cx + dx + gap, d.cy + dy},
    }};
    const double ox = d.cx - mx, oy = my - d.cy;
    const double away = std::hypot(ox, oy) > 0.5 ? std::atan2(oy, ox) : pi / 4;
    auto off = [&](const Spot& s) {
        const double t = std::fmod(std::abs(s.angle - away), 2 * pi);
        return std::min(t, 2 * pi - t);
    };
    std::stable_sort(spots.begin(), spots.end(),
                     [&](const Spot& p, const Spot& q) { return off(p) < off(q) - 1e-9; });
    std::array<LabelBox, 8> out;
    for (size_t n = 0; n < spots.size(); ++n) {
        const int x = static_cast<int>(std::lround(spots[n].x)),
                  y = static_cast<int>(std::lround(spots[n].y));
        out[n] = LabelBox{x, y, x + w, y + h};
    }
    return out;
}

// The work is done an atom at a time, in three passes: which atoms a later
// one hides (from the front), the atoms' cores into their grid, then the
// labels.
constexpr size_t k_none = SIZE_MAX;

struct LabelPlacer::State {
    int width, height, k;
    // The atom drawn last of those that hide each atom whole; k_none for
    // an atom shown.
    std::vector<size_t> hider;
    size_t hidden_left;  // atoms before this one are still to be looked at
    BoxGrid later;       // the ellipses of the atoms looked at, all drawn after those left
    size_t cores_added = 0;
    double mx = 0, my = 0;
    size_t shown = 0;
    std::vector<size_t> order, hidden;  // atoms to label, by number, the hidden ones last
    size_t next = 0;
    // Cells a few font pixels wide for the labels, whose boxes are all
    // 8 font pixels high; larger ones for the atoms, which may be large.
    BoxGrid labels, cores;
    State(size_t atoms, int w, int h, int scale)
        : width(w),
          height(h),
          k(scale),
          hider(atoms, k_none),
          hidden_left(atoms),
          later(w, h, 8 * scale),
          labels(w, h, 4 * scale),
          cores(w, h, 8 * scale) {}
};

LabelPlacer::LabelPlacer(std::vector<LabelAtom> atoms, int width, int height, int scale)
    : atoms_(std::move(atoms)), state_(std::make_unique<State>(atoms_.size(), width, height, scale)) {}

LabelPlacer::~LabelPlacer() = default;
LabelPlacer::LabelPlacer(LabelPlacer&&) noexcept = default;
LabelPlacer& LabelPlacer::operator=(LabelPlacer&&) noexcept = default;

size_t LabelPlacer::left() const {
    const State& s = *state_;
    const size_t n = atoms_.size();
    return s.hidden_left + (n - s.cores_added) + (s.cores_added == n ? s.order.size() - s.next : n);
}
size_t LabelPlacer::work() const {
    return 3 * atoms_.size();
}
const std::vector<LabelAtom>& LabelPlacer::atoms() const {
    return atoms_;
}

// Whether an atom drawn after atom i hides it: those looked at so far.
void LabelPlacer::look_for_hiding() {
    State& s = *state_;
    const size_t i = --s.hidden_left;
    const LabelAtom& a = atoms_[i];
    // The cell's atoms come in the order added, the last drawn first.
    s.later.each_at(static_cast<int>(std::floor(a.cx)), static_cast<int>(std::floor(a.cy)),
                    [&](const LabelBox&, uint32_t j) {
                        if (a.hidden_by(atoms_[j])) s.hider[i] = j;
                        return s.hider[i] != k_none;
                    });
    s.later.add(ellipse_box(a), static_cast<uint32_t>(i));
    if (s.hidden_left == 0) s.later = BoxGrid(0, 0, 1);
}

// Atom `cores_added` into the grid of cores; after the last, the order of
// the labels and the middle of the atoms shown.
void LabelPlacer::add_core() {
    State& s = *state_;
    const size_t i = s.cores_added++;
    s.cores.add(atoms_[i].core(), static_cast<uint32_t>(i));
    if (s.hider[i] == k_none) {
        s.order.push_back(i);
        s.mx += atoms_[i].cx;
        s.my += atoms_[i].cy;
        ++s.shown;
    } else {
        s.hidden.push_back(i);
    }
    if (s.cores_added < atoms_.size()) return;
    if (s.shown > 0) {
        s.mx /= static_cast<double>(s.shown);
        s.my /= static_cast<double>(s.shown);
    }
    auto by_number = [&](size_t a, size_t b) { return atoms_[a].number < atoms_[b].number; };
    std::stable_sort(s.order.begin(), s.order.end(), by_number);
    std::stable_sort(s.hidden.begin(), s.hidden.end(), by_number);
    s.order.insert(s.order.end(), s.hidden.begin(), s.hidden.end());
    s.hidden = {};
}

bool LabelPlacer::next(PlacedLabel& out) {
    State& s = *state_;
    if (s.hidden_left > 0) {
        look_for_hiding();
        return false;
    }
    if (s.cores_added < atoms_.size()) {
        add_core();
        return false;
    }
    if (s.next == s.order.size()) return false;
    const size_t i = s.order[s.next++];
    const LabelAtom& a = atoms_[i];
    if (a.text.empty()) return false;
    const int k = s.k;
    const int w = label_width(a.text, k), h = 8 * k;
    // A hidden atom's label goes beside the atom in front; neither core
    // counts against it.
    const size_t front = s.hider[i];
    const LabelAtom& beside = front == k_none ? a : atoms_[front];
    const LabelBox own_core = a.core(), front_core = beside.core();
    bool found = false;
    int64_t best_cost = 0;
    for (const LabelBox& b : label_places(beside, w, h, 2 * k, s.mx, s.my)) {
        // Counting stops once the place cannot beat the best so far.
        const int64_t limit = found ? best_cost : INT64_MAX;
        int64_t cost = 0;
        if (b.left < k || b.top < k || b.right > s.width - k || b.bottom > s.height - k)
            cost += k_off_picture;
        const LabelBox wide{b.left - k, b.top - k, b.right + k, b.bottom + k};
        if (cost < limit)
            cost += k_per_label *
                    s.labels.count(wide, found ? (limit - cost + k_per_label - 1) / k_per_label : INT64_MAX);
        if (cost < limit) {
            const int64_t self =
                (own_core.overlaps(b) ? 1 : 0) + (front != k_none && front_core.overlaps(b) ? 1 : 0);
            cost += k_per_atom * (s.cores.count(b, found ? limit - cost + self : INT64_MAX) - self);
        }
        if (!found || cost < best_cost) {
            out = PlacedLabel{i, b, front != k_none};
            best_cost = cost;
            found = true;
        }
        if (cost == 0) break;
    }
    s.labels.add(out.box, 0);
    return true;
}

std::vector<PlacedLabel> place_labels(std::vector<LabelAtom> atoms, int width, int height, int scale) {
    LabelPlacer placer(std::move(atoms), width, height, scale);
    std::vector<PlacedLabel> out;
    PlacedLabel label;
    while (placer.left() > 0)
        if (placer.next(label)) out.push_back(label);
    return out;
}

}  // namespace orbi::tool
