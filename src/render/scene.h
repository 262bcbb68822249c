#pragma once
// The scene of a drawing pass: where each atom lands on the screen, how
// large its ellipse is, the pixel value it is drawn in and the order atoms
// are drawn in, farthest first. Worked out once a pass; View draws from it,
// and the worksheet picture and the screen reader read the same scene back
// from the model the pass left, so none of them can draw or say the model
// differently.
#include <cstdint>
#include <optional>
#include <vector>

#include "chemistry/colour_pair.h"
#include "geometry/view.h"
#include "store/fact_store.h"

namespace orbi {

// The screen a pass draws on: its highest pixel coordinates and colour.
struct SceneScreen {
    int max_x = 0, max_y = 0, max_colour = 0;
};

// One atom as the pass draws it.
struct SceneAtom {
    Point3 seen;   // its position seen from the face; z is the depth
    Pixel at;      // the centre of its ellipse (or of its number)
    Pixel radius;  // the ellipse's half-axes
    int16_t atom = 0;
    int16_t colour = 0;  // its colour number (element or scale colour)
    int16_t value = 0;   // the pixel value its ellipse or number is drawn in
    int32_t taken = 0;   // its place in the order the pass met the atoms
    friend bool operator==(const SceneAtom&, const SceneAtom&) = default;
};

// The pixel value of an atom of colour `colour` on a screen whose highest
// colour is `max_colour`: the colour itself with 16 colours or more; below
// that one of 1..3, so an atom never takes the background's value.
constexpr int atom_pixel_value(int colour, int max_colour) {
    return max_colour < 3 ? 1 : max_colour < 5 ? (colour % 3) + 1 : colour;
}

class Scene {
public:
    // Starts a pass over `store`'s model as its face, Expand View and Color
    // Scale show it on `screen`; the atoms of an earlier pass are dropped
    // (their memory is kept for this one).
    void begin(const FactStore& store, SceneScreen screen);
    // The next atom location the pass meets. Nothing is added without a
    // face: the pass draws no atom then.
    void add(const AtomLocation& loc) {
        if (!face_) return;
        const Point3 o = view_transform(*face_, Point3{loc.l.x, loc.l.y, loc.l.z});
        const Placed p = place(expand_, o.x, o.y, round16(2000 * loc.l.radius));
        const int colour = drawing_colour(loc.l.colour, colour_scale_);
        atoms_.push_back(SceneAtom{o, scale_.point(p.u, p.v), scale_.radius(p.radius), loc.atom,
                                   static_cast<int16_t>(colour),
                                   static_cast<int16_t>(atom_pixel_value(colour, screen_.max_colour)),
                                   static_cast<int32_t>(atoms_.size())});
    }
    // Puts the atoms in drawing order: ascending depth, and atoms of equal
    // depth in the reverse of the order they were met, as a quicksort that
    // takes the first as pivot and sends equal depths below it leaves them.
    void finish();

    // In drawing order once finished.
    const std::vector<SceneAtom>& atoms() const { return atoms_; }
    const std::optional<Face>& face() const { return face_; }
    const SceneScreen& screen() const { return screen_; }

private:
    std::optional<Face> face_;
    bool expand_ = false, colour_scale_ = false;
    SceneScreen screen_;
    ScreenScale scale_{0, 0};
    std::vector<SceneAtom> atoms_, spare_;
};

// The scene of the builder's last drawing pass, read back from the model it
// left behind. A pass meets the atoms whose pass mark is 1 in list order and
// leaves them at the front of the list, reversed, so the last pass met the
// reverse of the mark-1 atoms as they are stored now. (A pass also turns any
// mark 2 it finds into 1; from a model's second pass on there is none.)
// Empty when nothing is drawn: no face, no chemical facts, or a model loaded
// with addfile facts (emptied at every redraw).
Scene last_scene(const FactStore& store, SceneScreen screen);

}  // namespace orbi
