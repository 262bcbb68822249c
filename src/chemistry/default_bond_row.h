#pragma once
// Which line of the Bond Selection window the highlight starts on: a bond of
// a six-membered sp3 ring numbered 1 to 6, or the sp2 bond between atoms 1
// and 9, when offered; else a bond between two differently numbered lobes.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orbi {

// The eight ring templates in the order they are tried. A template matches a
// line whose characters from column 14 (0-based; the last digit of the first
// atom number) on equal it.
std::span<const std::string_view> ring_templates();

// The start row among window rows 0 to 17, given the rows' texts as read
// back from the window (rows[i] is row i; missing rows read as blanks):
// 1. the first row matching a ring template (templates in order per row);
// 2. the first row whose first 40 characters hold a grave accent with an
//    apostrophe somewhere after it, or an apostrophe with a grave accent
//    after it;
// 3. the first row whose first 40 characters hold a circumflex with an
//    apostrophe after it;
// 4. row 0.
int default_bond_row(const std::vector<std::string>& rows);

}  // namespace orbi
