#pragma once
// The rows of a filled ellipse by its radii, worked out once per size: a
// frame of a large model fills thousands of ellipses of a few dozen sizes,
// and the square root per row cost more than the pixels of small ones.
//
// Row k (|dy| = k, 0 .. ry) covers the columns within `half` of the centre,
//   half(k) = floor(rx * sqrt(1 - (max(k - 0.5, 0) / ry)^2) + 0.5),
// and its interior (what is left inside the outline: the columns within
// `inner`, none when inner < 0) is min(half(k) - 1, half(k - 1), half(k + 1))
// with half(-1) = half(1) and half(ry + 1) = -1. See Graphics::fill_ellipse.
#include <cstdint>
#include <vector>

namespace orbi {

struct EllipseRow {
    int32_t half = 0;
    int32_t inner = -1;
};

class EllipseRows {
public:
    // rows[0 .. ry] for radii rx, ry >= 0; valid until the next call.
    const EllipseRow* rows(int rx, int ry);

private:
    struct Shape {
        int rx = -1, ry = -1;
        std::vector<EllipseRow> rows;
    };
    // Sizes that fit are kept, one per slot of a small table chosen by the
    // radii; a larger ellipse costs far more in pixels than in its rows.
    static constexpr int k_kept_ry = 511;
    static constexpr std::size_t k_slots = 256;
    std::vector<Shape> kept_;
    Shape scratch_;
};

}  // namespace orbi
