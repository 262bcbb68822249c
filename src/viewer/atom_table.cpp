/*
 * Turns the text of a chemical file into the viewer's atom table. atoms_of_text splits the text
 * into lines and cuts each line into pieces of k_chunk_length. Each piece goes to atom_of_piece,
 * which checks the kind prefix, splits the fields and converts the ones it needs. One fields
 * vector is handed to every call, so all pieces share it as scratch. read_atom_file puts a file
 * read in front of this, and zoom_in and zoom_out rescale the finished table in place.
 */
#include "viewer/atom_table.h"

#include <cmath>

#include "common/int16.h"
#include "files/field_split.h"
#include "dos/dos.h"

namespace orbi::viewer {
namespace {

constexpr std::string_view k_kind = "atomlocation";

// Looks only at the first 12 characters and lowers A to Z by hand. Anything after the prefix, as
// in "AtomLocationX(", still passes here and is left to the field count.
bool starts_with_kind(std::string_view piece) {
    if (piece.size() < k_kind.size()) return false;
    for (std::size_t i = 0; i < k_kind.size(); ++i) {
        auto c = static_cast<unsigned char>(piece[i]);
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
        if (c != static_cast<unsigned char>(k_kind[i])) return false;
    }
    return true;
}

// real x 1800 truncated towards zero, taken to 16 bits; a value beyond
// what any 32-bit number holds has no meaningful radius and reads as 0.
int16_t radius_of(double real) {
    // Truncation comes before the range test: 1.5 gives 2700 and -0.0009 gives trunc(-1.62) = -1.
    // The negated test also sends NaN to 0, because every comparison with NaN is false.
    const double scaled = std::trunc(real * 1800.0);
    if (!(scaled > -2147483648.0 && scaled < 2147483648.0)) return 0;
    return wrap16(static_cast<int32_t>(scaled));
}

}  // namespace

std::optional<ViewerAtom> atom_of_piece(std::string_view piece, bool cut,
                                        std::vector<std::string_view>& fields) {
    if (!starts_with_kind(piece)) return std::nullopt;
    split_fields(piece, fields);
    // Kind, atom number and record name (fields 1 to 3) are not read, nor
    // the three angles (8 to 10) and the pass mark (12).
    if (fields.size() < 11) return std::nullopt;
    const std::string_view colour_field = fields[10];
    // A cut piece whose colour field ends exactly where the piece ends is dropped rather than read
    // as a shortened number. The check compares where the field's view ends with where the piece
    // ends.
    if (cut && colour_field.data() + colour_field.size() == piece.data() + piece.size()) return std::nullopt;
    const auto x = field_int16(fields[3]);
    const auto y = field_int16(fields[4]);
    const auto z = field_int16(fields[5]);
    const auto radius = field_real(fields[6]);
    const auto colour = field_int16(colour_field);
    // If any one of the five needed fields fails to read, the whole piece is passed over; there is
    // no partial atom.
    if (!x || !y || !z || !radius || !colour) return std::nullopt;
    ViewerAtom a;
    a.x = *x;
    a.y = *y;
    a.z = *z;
    a.r = radius_of(*radius);
    // An arithmetic shift of a 16-bit word: the sign stays.
    a.c = static_cast<int16_t>(*colour >> 8);
    // The low byte comes from the unsigned word: a colour of -1 (0xFFFF) gives c = -1 and low =
    // 255.
    a.low = static_cast<uint8_t>(static_cast<uint16_t>(*colour) & 0xFF);
    return a;
}

std::vector<ViewerAtom> atoms_of_text(std::string_view text) {
    std::vector<ViewerAtom> atoms;
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t lf = text.find('\n', pos);
        const std::size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
        std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        // A CR is dropped only when it stands before an LF. A last line with no LF keeps its
        // trailing CR.
        if (lf != std::string_view::npos && end > pos && text[end - 1] == '\r') --end;
        std::string_view line = text.substr(pos, end - pos);
        // The do-while makes an empty line still yield one empty piece, which starts_with_kind
        // rejects. A 300-character line gives pieces of 149, 149 and 2; only the first two are
        // marked cut.
        do {
            const std::string_view piece = line.substr(0, k_chunk_length);
            line.remove_prefix(piece.size());
            if (auto a = atom_of_piece(piece, !line.empty(), fields)) atoms.push_back(*a);
        } while (!line.empty());
        pos = next;
    }
    return atoms;
}

Result<std::vector<ViewerAtom>> read_atom_file(const std::string& name) {
    auto text = Dos::read_file(name);
    if (!text) return text.error();
    return atoms_of_text(*text);
}

void zoom_in(std::vector<ViewerAtom>& atoms) {
    // The quarter is truncated towards zero: 10 becomes 12 and -10 becomes -12. 30000 becomes
    // 37500, which wraps to -28036.
    auto grow = [](int16_t v) { return wrap16(int32_t{v} + int32_t{v} / 4); };
    for (auto& a : atoms) {
        a.x = grow(a.x);
        a.y = grow(a.y);
        a.z = grow(a.z);
        a.r = grow(a.r);
    }
}

void zoom_out(std::vector<ViewerAtom>& atoms) {
    // The fifth is truncated, so values from -4 to 4 never shrink: 4 / 5 is 0 and 4 stays 4.
    auto shrink = [](int16_t v) { return wrap16(int32_t{v} - int32_t{v} / 5); };
    for (auto& a : atoms) {
        a.x = shrink(a.x);
        a.y = shrink(a.y);
        a.z = shrink(a.z);
        a.r = shrink(a.r);
    }
}

}  // namespace orbi::viewer
