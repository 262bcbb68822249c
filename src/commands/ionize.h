#pragma once
// The Ioniz command: the user picks an atom in the atom list and one of the
// charges its element takes in the Ion List; electrons are then added or
// taken one at a time and an "ion" record carries the charge
// (chemistry/ionize.h). Nothing is redrawn.
#include <cstdint>
#include <optional>
#include <string_view>

#include "ui/session.h"

namespace orbi {

void ionize_command(Session& s);

// The Ion List in window 6 over the element's ions; the charge of the row
// chosen with Enter, or nullopt for Esc, a typed key, the header row or a
// row beyond the list. The window is removed before it returns.
std::optional<int16_t> choose_ion(Session& s, std::string_view element);

}  // namespace orbi
