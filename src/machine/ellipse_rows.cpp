/*
 * Works out each ellipse row's half width and interior, and keeps the results per size in a
 * 256-slot table; sizes with ry over 511 share one scratch shape.
 */
#include "machine/ellipse_rows.h"

#include <algorithm>
#include <cmath>

namespace orbi {
namespace {

void work_out(int rx, int ry, std::vector<EllipseRow>& rows) {
    rows.resize(static_cast<std::size_t>(ry) + 1);
    rows[0].half = rx;
    const double inv_ry = ry > 0 ? 1.0 / ry : 0.0;
    for (int k = 1; k <= ry; ++k) {
        // t is the row's edge nearer the centre: rx 10, ry 2, k 2 gives t 0.75, so half is 7.
        const double t = (k - 0.5) * inv_ry;
        // Non-negative, so truncation is the floor (and much cheaper).
        rows[static_cast<std::size_t>(k)].half = static_cast<int32_t>(rx * std::sqrt(1.0 - t * t) + 0.5);
    }
    // Rows past ry count as -1, so the last row has no interior and is all outline.
    auto half = [&](int k) { return k > ry ? -1 : rows[static_cast<std::size_t>(k)].half; };
    for (int k = 0; k <= ry; ++k)
        rows[static_cast<std::size_t>(k)].inner =
            std::min({half(k) - 1, half(k == 0 ? 1 : k - 1), half(k + 1)});
}

}  // namespace

const EllipseRow* EllipseRows::rows(int rx, int ry) {
    if (ry > k_kept_ry) {
        work_out(rx, ry, scratch_.rows);
        return scratch_.rows.data();
    }
    if (kept_.empty()) kept_.resize(k_slots);
    const uint32_t key = static_cast<uint32_t>(rx) * 0x9E3779B1u ^ static_cast<uint32_t>(ry) * 0x85EBCA77u;
    // The top byte of the mixed radii picks the slot; a different size found there is worked out
    // again over it.
    Shape& s = kept_[(key >> 24) % k_slots];
    if (s.rx != rx || s.ry != ry) {
        work_out(rx, ry, s.rows);
        s.rx = rx;
        s.ry = ry;
    }
    return s.rows.data();
}

}  // namespace orbi
