#pragma once
// The 3-D cursor that pushes a point around in the plane of the screen
// (the cross it draws is render/cross.h).
#include <optional>

#include "common/key_value.h"
#include "geometry/view.h"
#include "ui/session.h"

namespace orbi {

// Moves a point in the screen plane with the arrow keys, 200 placed units a
// step, drawing a cross at every step; Enter gives the model point at the
// old depth, any other key fails.
std::optional<Point3> move_cursor(Session& s, KeyValue first, Point3 p, int16_t size);

}  // namespace orbi
