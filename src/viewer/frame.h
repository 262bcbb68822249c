#pragma once
// One frame of the spinning cloud: every atom turned by the angle indices A
// (about the vertical axis) and B (about the horizontal one) in 32-bit whole
// numbers, sorted back to front, and drawn as filled ellipses with a black
// outline on a cleared page.
//
//   x1 = (S(A) Z + C(A) X) / 10000      z1 = (C(A) Z - S(A) X) / 10000
//   y2 = (C(B) Y - S(B) z1) / 10000     z2 = (S(B) Y + C(B) z1) / 10000
//
// Divisions truncate towards zero. The ellipse of a projected atom has its
// centre at ((x1 + 16000) / 54, (y2 + 12000) / 72) and radii R / 73 across
// and R / 95 down, again truncated: a fit of the model's units to the
// 640 x 350 screen.
#include <cstdint>
#include <vector>

#include "common/int16.h"
#include "viewer/atom_table.h"
#include "viewer/sine_table.h"

namespace orbi {
class Graphics;
}

namespace orbi::viewer {

struct ProjectedAtom {
    int32_t x1 = 0, y2 = 0, z2 = 0;
    int16_t r = 0;
    int colour = 0;  // fill colour (fill_colour of the atom)
    friend bool operator==(const ProjectedAtom&, const ProjectedAtom&) = default;
};

struct EllipseSpec {
    int x = 0, y = 0, rx = 0, ry = 0, colour = 0;
    friend bool operator==(const EllipseSpec&, const EllipseSpec&) = default;
};

// The atoms turned by angle indices a and b (each 0 .. 179), in table order.
void project_atoms(const std::vector<ViewerAtom>& atoms, int a, int b, const SineTable& sine,
                   std::vector<ProjectedAtom>& out);

// Whether p is drawn before q: the difference of their z2, taken as a signed
// 16-bit number, is negative. Far-apart depths therefore wrap, as on the
// 16-bit machine, and the order is not always transitive.
inline bool drawn_before(const ProjectedAtom& p, const ProjectedAtom& q) {
    return wrap16(p.z2 - q.z2) < 0;
}

// Sorts by drawn_before, smallest z2 first; atoms that compare equal keep
// their table order. A merge sort: it asks only drawn_before and stays
// within the list even where the order is not transitive. `scratch` is
// working space.
void sort_by_depth(std::vector<ProjectedAtom>& atoms, std::vector<ProjectedAtom>& scratch);

EllipseSpec ellipse_of(const ProjectedAtom& p);

// Projects, sorts and draws one frame on `page`, reusing its buffers from
// frame to frame.
class FrameDrawer {
public:
    void draw(Graphics& g, const std::vector<ViewerAtom>& atoms, int a, int b, int page);
    // The atoms of the last frame drawn, in drawing order.
    const std::vector<ProjectedAtom>& last_frame() const { return projected_; }

private:
    SineTable sine_ = make_sine_table();
    std::vector<ProjectedAtom> projected_;
    std::vector<ProjectedAtom> scratch_;
};

// Draws atoms already sorted: the page made active and cleared, outline
// colour 0, each ellipse filled solid in its colour.
void draw_sorted(Graphics& g, int page, const std::vector<ProjectedAtom>& sorted);

}  // namespace orbi::viewer
