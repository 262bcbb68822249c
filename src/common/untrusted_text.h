#pragma once
// Text from outside (a model file, a printer stream, the command line, a
// file name, Open Babel) made visible rather than obeyed. A model file can
// hold any byte in its quoted fields; sent on raw, an escape sequence there
// would move the cursor, retitle the window or worse, and a stray byte would
// make JSON unreadable. The forms differ by where the text goes, the rule is
// one: no control byte and no byte outside well-formed text leaves raw.
#include <cstddef>
#include <string>
#include <string_view>

namespace orbi {

// Code page 437 bytes from a file, as a message (pop-up or terminal) shows
// them: every byte below 32 and 127 escaped, as the file itself writes the
// three it escapes: LF as \n, '"' as \" and '\' as \\, any other as \xHH
// (ESC is \x1B). Bytes from 128 up are code page 437 characters and stay.
// At most `max_bytes` bytes of `text` are shown, the cut marked with "...".
std::string visible_text(std::string_view text, std::size_t max_bytes = 24);

// UTF-8 for a terminal. Well-formed UTF-8 stays as it is, but for control
// characters: a C0 control or DEL becomes its control picture (ESC shows as
// U+241B), and a line break too unless `keep_line_breaks`. A byte that is no
// part of well-formed UTF-8 (utf8::char_at), or of a C1 control character,
// is taken as the code page 437 byte the program holds inside and shown as
// that glyph. Text that is already safe comes back unchanged.
std::string terminal_text(std::string_view text, bool keep_line_breaks = false);

// A JSON string literal, quotes included, of UTF-8 text: control characters
// (C0, DEL, C1) as \u escapes, a byte that is no part of well-formed UTF-8
// as its code page 437 glyph. Always valid JSON in valid UTF-8.
std::string json_string(std::string_view text);

// The same for code page 437 bytes from a model file: each byte as its
// character, control bytes (0-31, 127) as \u escapes of themselves.
std::string json_string_cp437(std::string_view bytes);

}  // namespace orbi
