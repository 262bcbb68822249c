/*
 * Turns the atom table into one drawn frame. project_atoms rotates each atom with whole-number
 * sine-table values. sort_by_depth then orders them back to front by drawn_before, and draw_sorted
 * paints the ellipses in that order so nearer atoms cover farther ones. FrameDrawer::draw runs the
 * three steps in that order and keeps its projected and scratch vectors from frame to frame.
 */
#include "viewer/frame.h"

#include <algorithm>

#include "machine/graphics.h"

namespace orbi::viewer {

void project_atoms(const std::vector<ViewerAtom>& atoms, int a, int b, const SineTable& sine,
                   std::vector<ProjectedAtom>& out) {
    // Each sine and cosine is looked up once per frame, not once per atom. With a = 0, sa = 0 and
    // ca = 10000, so x1 = X and z1 = Z.
    const int32_t sa = sine_of(sine, a), ca = cosine_of(sine, a);
    const int32_t sb = sine_of(sine, b), cb = cosine_of(sine, b);
    // resize keeps the vector's earlier capacity, so a frame with the same atom count allocates
    // nothing.
    out.resize(atoms.size());
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        const ViewerAtom& at = atoms[i];
        // |products| stay below 10000 * 46341 * 2: no 32-bit overflow.
        const int32_t x1 = (sa * at.z + ca * at.x) / k_sine_scale;
        const int32_t z1 = (ca * at.z - sa * at.x) / k_sine_scale;
        const int32_t y2 = (cb * at.y - sb * z1) / k_sine_scale;
        const int32_t z2 = (sb * at.y + cb * z1) / k_sine_scale;
        out[i] = ProjectedAtom{x1, y2, z2, at.r, fill_colour(at)};
    }
}

void sort_by_depth(std::vector<ProjectedAtom>& atoms, std::vector<ProjectedAtom>& scratch) {
    // Bottom-up merge sort; a run from the right is taken first only when it
    // is strictly before, which keeps equal atoms in table order.
    const std::size_t n = atoms.size();
    // Fewer than two atoms need no sorting, and scratch is left untouched.
    if (n < 2) return;
    // Short runs by insertion first: most frames change the order little.
    constexpr std::size_t k_run = 16;
    for (std::size_t lo = 0; lo < n; lo += k_run) {
        const std::size_t hi = std::min(n, lo + k_run);
        for (std::size_t i = lo + 1; i < hi; ++i) {
            const ProjectedAtom v = atoms[i];
            std::size_t j = i;
            // The test is strict, so an atom equal to its left neighbour stops there and the table
            // order holds.
            while (j > lo && drawn_before(v, atoms[j - 1])) {
                atoms[j] = atoms[j - 1];
                --j;
            }
            atoms[j] = v;
        }
    }
    scratch.resize(n);
    std::vector<ProjectedAtom>* from = &atoms;
    std::vector<ProjectedAtom>* to = &scratch;
    // With n = 40, the insertion step leaves runs of 16. The width-16 pass merges [0,16) with
    // [16,32) and copies [32,40); the width-32 pass merges [0,32) with [32,40). That is two
    // passes, and width 64 ends the loop.
    for (std::size_t width = k_run; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(n, lo + width), hi = std::min(n, lo + 2 * width);
            std::size_t i = lo, j = mid, k = lo;
            const auto& src = *from;
            auto& dst = *to;
            while (i < mid && j < hi) dst[k++] = drawn_before(src[j], src[i]) ? src[j++] : src[i++];
            while (i < mid) dst[k++] = src[i++];
            while (j < hi) dst[k++] = src[j++];
        }
        // The roles of the vectors are swapped by pointer, so no pass copies the data back.
        std::swap(from, to);
    }
    // After an odd number of passes the result sits in scratch. swap moves it into atoms without
    // copying, and scratch keeps the other buffer for the next frame.
    if (from != &atoms) atoms.swap(scratch);
}

EllipseSpec ellipse_of(const ProjectedAtom& p) {
    // x1 = 0, y2 = 0 and r = 1800 give centre (296, 166) and radii 24 and 18. x1 = -16100 gives
    // -100 / 54, which truncates to -1.
    return EllipseSpec{(p.x1 + 16000) / 54, (p.y2 + 12000) / 72, p.r / 73, p.r / 95, p.colour};
}

void draw_sorted(Graphics& g, int page, const std::vector<ProjectedAtom>& sorted) {
    g.set_active_page(page);
    // Each frame starts from a cleared page, so atoms that moved leave no trace.
    g.clear_device();
    g.set_colour(0);
    for (const ProjectedAtom& p : sorted) {
        const EllipseSpec e = ellipse_of(p);
        g.set_fill_style(1, e.colour);
        g.fill_ellipse(e.x, e.y, e.rx, e.ry);
    }
}

void FrameDrawer::draw(Graphics& g, const std::vector<ViewerAtom>& atoms, int a, int b, int page) {
    project_atoms(atoms, a, b, sine_, projected_);
    sort_by_depth(projected_, scratch_);
    draw_sorted(g, page, projected_);
}

}  // namespace orbi::viewer
