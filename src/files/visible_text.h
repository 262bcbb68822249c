#pragma once
// Text read from a file, as a message shows it. A file can hold any byte, and
// a message goes to the pop-up and to a terminal: a control byte there would
// move the cursor, clear the screen or start an escape sequence. So every
// byte below 32 and 127 is shown escaped, as the file itself writes the
// three it escapes: LF as \n, '"' as \" and '\' as \\, any other as \xHH
// (ESC is \x1B). Bytes from 128 up are code page 437 characters and stay.
#include <cstddef>
#include <string>
#include <string_view>

namespace orbi {

// At most `max_bytes` bytes of `text` (the cut marked with "..."), escaped
// as above.
std::string visible_text(std::string_view text, std::size_t max_bytes = 24);

}  // namespace orbi
