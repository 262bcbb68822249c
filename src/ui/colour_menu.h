#pragma once
// The colour menu with which Change Color asks for a colour.
#include <cstdint>

#include "ui/session.h"

namespace orbi {

// The fifteen colours in a pop-up menu; the number of the chosen one (1 to
// 15), or 0 when no colour was chosen (Esc, Space, a typed character). The
// pop-up is removed again before it returns.
int16_t colour_menu(Session& s);

}  // namespace orbi
