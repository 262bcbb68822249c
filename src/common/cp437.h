#pragma once
// Code page 437 helpers. Text inside the program is 8-bit CP437 bytes; these
// convert at the edges (text dumps, SDL text input, terminal output).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbi::cp437 {

// Unicode code point shown for a CP437 byte. Bytes 0..31 and 127 map to the
// glyphs the PC shows for them (smileys, arrows, house), 0 to a blank.
char32_t to_unicode(uint8_t b);

// The CP437 byte for a code point, if the code page has it.
std::optional<uint8_t> from_unicode(char32_t cp);

// CP437 bytes to UTF-8 through the full table.
std::string to_utf8(std::string_view bytes);

// A CP437 document (ORBI.DOC, ORBI.TUT) as UTF-8 text: the same table, but
// line ends and tabs stay what they are, since the document is read as
// text rather than shown in screen cells, where byte 10 is a glyph.
std::string document_to_utf8(std::string_view bytes);

// UTF-8 to CP437; characters the code page lacks become '?', and so does
// each byte that is no part of well-formed UTF-8 (utf8::char_at), so an
// overlong C0 80 is "??", never NUL. Where bad text must be refused rather
// than shown, check it with utf8::first_fault first.
std::string from_utf8(std::string_view utf8);

// Upper-casing as the key reader does it: a-z to A-Z, the accented small
// letters of the code page to their capitals where it has them.
uint8_t upper(uint8_t b);

}  // namespace orbi::cp437
