#pragma once
// The Setup command's on/off drawing options. They are bits of the `grid`
// fact, so they travel with the model in its chemical file.
#include <array>
#include <cstdint>

#include "ui/session.h"

namespace orbi {

struct SetupOption {
    const char* label;  // as listed; its first letter is the key that switches it
    int16_t bit;
};

// In the order the Setup menu lists them.
inline constexpr std::array<SetupOption, 5> k_setup_options{{
    {"Bond Lines", k_option_bond_lines},
    {"Color Scale", k_option_colour_scale},
    {"Expand View", k_option_expand_view},
    {"Grid", k_option_grid},
    {"Number atoms", k_option_number_atoms},
}};

// Shows the options in the work window and switches one per key (B, C, E,
// G, N, typed or chosen with Enter) until any other key; then clears the
// work window. Nothing is redrawn: the options act at the next redraw. With
// no `grid` fact there is nothing to show and it returns at once.
void setup_menu(Session& s);

}  // namespace orbi
