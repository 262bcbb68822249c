#pragma once
// The viewer's atoms, read from the `atomlocation` lines of a chemical file
// and nothing else: each is five 16-bit numbers in the order of the file,
// X, Y, Z (model units), R (the file's radius times 1800, truncated towards
// zero) and C (the colour word shifted right by 8, arithmetic: the element
// colour), plus the colour word's low byte for atoms that have no element
// colour. The table grows with the file; there is no fixed number of atoms.
//
// Lines are taken in pieces of at most 149 characters, each piece read as a
// line of its own; nothing of a line is looked at beyond its piece. A piece
// is an atom when its first 12 characters are "atomlocation" in any letter
// case and its fields (cut at '(', ',' and ')') 4 to 7 and 11 read as
// integer, integer, integer, real and integer. Any other piece, one with
// fewer than 11 fields, one whose needed field does not read, and one whose
// colour field runs into the end of a piece cut from a longer line (so its
// digits may go on in the next piece) is passed over.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace orbi::viewer {

inline constexpr std::size_t k_chunk_length = 149;

struct ViewerAtom {
    int16_t x = 0, y = 0, z = 0;
    int16_t r = 0;    // drawing radius
    int16_t c = 0;    // colour word >> 8
    uint8_t low = 0;  // colour word & 0xFF
    friend bool operator==(const ViewerAtom&, const ViewerAtom&) = default;
};

// The colour an atom is filled with: C, or the low byte when C is 0. A
// colour word of 0 to 15 is what Change Color leaves, and its element colour
// 0 would be black on the black page.
inline int fill_colour(const ViewerAtom& a) {
    return a.c != 0 ? a.c : a.low;
}

// One piece of a line as an atom. `cut` says the line goes on after the
// piece. `fields` is scratch space.
std::optional<ViewerAtom> atom_of_piece(std::string_view piece, bool cut,
                                        std::vector<std::string_view>& fields);

// Every atom of a file's text, in the order of its lines. Lines end with LF;
// a CR before it belongs to the line end.
std::vector<ViewerAtom> atoms_of_text(std::string_view text);

// Reads the file (Dos::read_file: letter case of the name may differ) and
// takes its atoms. Fails, with the reason, when the file cannot be read.
Result<std::vector<ViewerAtom>> read_atom_file(const std::string& name);

// Zoom in: X, Y, Z and R each grow by a quarter of themselves, zoom out:
// each shrinks by a fifth; the parts are truncated and the sums wrap to 16
// bits, so a zoom in and out does not give the old numbers back.
void zoom_in(std::vector<ViewerAtom>& atoms);
void zoom_out(std::vector<ViewerAtom>& atoms);

}  // namespace orbi::viewer
