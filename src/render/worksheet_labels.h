#pragma once
// Where a worksheet picture writes each atom's label.
//
// Of eight places around the atom, tried from the one pointing away from
// the middle of the model, a label takes the first that lies on the picture
// and covers no label placed before it and no other atom; failing that, the
// one that covers the fewest. Labels are placed in the order of the atoms'
// numbers, the atoms shown first. An atom that one drawn in front of it
// hides whole is labelled after them, beside the last drawn of those that
// hide it, and its label has a leader line to its centre: a reader still
// finds every atom of the model.
//
// Cost: each place is tested only against the labels and atoms that lie in
// the grid cells it covers, so a model of n atoms spread over the picture
// takes time in proportion to n. Labels piled on one another (thousands of
// atoms within a few pixels, each labelled) cost in proportion to the pile;
// so does finding what hides an atom of a pile whose atoms in front of it
// are mostly smaller than it.
// Memory: a few entries a label and a few dozen an atom.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orbi::tool {

// A box of pixels; right and bottom lie outside it.
struct LabelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool overlaps(const LabelBox& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    friend bool operator==(const LabelBox&, const LabelBox&) = default;
};

// An atom as the picture shows it, in the picture's pixels (pixel centres
// at half-integers): its ellipse's centre and half-axes, and the label text
// (code page 437; empty for none).
struct LabelAtom {
    int16_t number = 0;
    double cx = 0, cy = 0, rx = 0, ry = 0;
    std::string text;

    // The middle part of the ellipse, which a label must not cover (it may
    // touch the rim).
    LabelBox core() const;
    // Whether `front`, drawn after this atom, covers all of it.
    bool hidden_by(const LabelAtom& front) const;
};

struct PlacedLabel {
    size_t atom = 0;  // index into the atoms given
    LabelBox box;
    bool leader = false;  // beside the atom that hides this one
    friend bool operator==(const PlacedLabel&, const PlacedLabel&) = default;
};

// The eight places of a label `w` x `h` pixels beside `a`, in the order
// they are tried: from the one pointing away from (mx, my), the middle of
// the model, round both ways; `gap` pixels from the ellipse.
std::array<LabelBox, 8> label_places(const LabelAtom& a, int w, int h, int gap, double mx, double my);

// What a place costs: 1e6 off the picture, 1000 for each label placed
// before it within `scale` pixels of it, 1 for each other atom's core it
// covers. The first place of least cost is taken.
constexpr int64_t k_off_picture = 1000000, k_per_label = 1000, k_per_atom = 1;

// Places the labels one at a time, so that a caller can stop between them
// (the page keeps responding while a large model is labelled).
class LabelPlacer {
public:
    // `atoms` in the order they are drawn, farthest first; the picture is
    // width x height pixels, its font pixels scale x scale. A label's box
    // is label_width wide (render/label_font.h) and 8 font pixels high.
    LabelPlacer(std::vector<LabelAtom> atoms, int width, int height, int scale);
    ~LabelPlacer();
    LabelPlacer(LabelPlacer&&) noexcept;
    LabelPlacer& operator=(LabelPlacer&&) noexcept;

    // Steps still to take: three for each atom at most (whether another
    // hides it, its core, its label), fewer once the atoms hidden are known.
    size_t left() const;
    // Steps at the start: 3 for each atom.
    size_t work() const;
    const std::vector<LabelAtom>& atoms() const;
    // One step: true when it placed a label (in `out`), false when it
    // looked at the atoms before labelling or found an atom to have none.
    bool next(PlacedLabel& out);

private:
    struct State;
    void look_for_hiding();
    void add_core();
    std::vector<LabelAtom> atoms_;
    std::unique_ptr<State> state_;
};

// Every label at once.
std::vector<PlacedLabel> place_labels(std::vector<LabelAtom> atoms, int width, int height, int scale);

}  // namespace orbi::tool
