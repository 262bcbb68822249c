#pragma once
// The display-mode dialog at start-up: thirteen modes, the detected one
// preselected; initialises graphics in the chosen mode, then returns to
// the text screen.
#include <array>

#include "platform/modes.h"
#include "ui/session.h"

namespace orbi {

struct ModeChoice {
    const char* line;  // as written in the dialog
    DriverMode dm;
};

extern const std::array<ModeChoice, 13> k_mode_menu;

// Menu number (1 to 13) of a (driver, mode) pair, 0 when the menu lacks it.
int mode_menu_number(DriverMode dm);

// False when no mode was chosen (Esc, a row without a number) or the
// adapter is not in the menu: start-up cannot go on.
bool choose_display_mode(Session& s);

}  // namespace orbi
