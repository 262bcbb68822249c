#pragma once
// The cross the 3-D cursor and the picked atoms are marked with.
#include <cstdint>

#include "ui/session.h"

namespace orbi {

// An X-shaped cross over placed (U, V) with half-size D; colour 1 after.
void draw_cross(Session& s, int16_t u, int16_t v, int16_t d, int colour);

}  // namespace orbi
