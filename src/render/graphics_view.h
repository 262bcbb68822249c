#pragma once
// Switching the screen to the picture of the model.
#include "ui/session.h"

namespace orbi {

// Makes the graphics screen current and ready for drawing. When graphics
// is already showing it only clears the work area (the work window where
// text windows show on the picture, else the viewport, after which the
// command and face labels are drawn again). Otherwise it sets
// the mode chosen at start-up again (clearing the picture), re-makes the
// work window, repaints the command bar and face column, and with Color
// Scale on sets the colour-scale palette and draws the strip.
void enter_graphics_view(Session& s);

// The colour strip of colours 1 to 14 in window 11 (16-colour modes only).
void draw_colour_scale(Session& s);

// Palette of the Color Scale option: entry 15 is left as it is.
inline constexpr std::array<int, 16> k_colour_scale_palette{0,  36, 60, 46, 52, 38, 54, 26,
                                                            10, 18, 58, 11, 57, 17, 9,  -1};

}  // namespace orbi
