#pragma once
// Key scripts for the headless backend. Characters are typed as they stand
// (UTF-8 in the script, code page 437 to the program); line breaks are
// ignored; a line whose first character is '#' is a comment. "<name>" is a
// special key (cr/enter, esc, space, up, down, left, right, home, end, pgup,
// pgdn, ins, del, tab, bs, f1..f10, lt), "<name*N>" repeats it N times;
// "<click:left|right|middle>", "<move:DX,DY>", "<frames:N>", "<dump:NAME>".
#include <cstdint>
#include <string>
#include <vector>

#include "common/result.h"

namespace orbi {

struct ScriptItem {
    enum class Kind { key, extended_key, click, move, frames, dump } kind = Kind::key;
    uint8_t code = 0;  // character, scan code, or button (0 left, 1 right, 2 middle)
    int dx = 0, dy = 0;
    int count = 0;     // frames
    std::string name;  // dump
    friend bool operator==(const ScriptItem&, const ScriptItem&) = default;
};

// Errors name the script line (1-based) and the offending text.
Result<std::vector<ScriptItem>> parse_key_script(const std::string& text, const std::string& source_name);

}  // namespace orbi
