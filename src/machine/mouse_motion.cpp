/*
 * Scales host motion to virtual pixels and carries the fractional rest between calls.
 */
#include "machine/mouse_motion.h"

namespace orbi {

MouseSteps MouseMotion::add(double dx, double dy, double picture_w, double picture_h) {
    if (picture_w <= 0 || picture_h <= 0) return {};
    rest_x_ += dx * k_virtual_w / picture_w;
    rest_y_ += dy * k_virtual_h / picture_h;
    // Truncation toward zero: rest 2.7 gives 2 and keeps 0.7; rest -1.5 gives -1 and keeps -0.5.
    const MouseSteps steps{static_cast<int>(rest_x_), static_cast<int>(rest_y_)};
    rest_x_ -= steps.dx;
    rest_y_ -= steps.dy;
    return steps;
}

}  // namespace orbi
