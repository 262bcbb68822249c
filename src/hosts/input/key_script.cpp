/*
 * Turns key-script text into items line by line: text outside '<...>' becomes one key item per
 * code page 437 byte, and each '<...>' becomes one item that keeps its repeat count. A running
 * total of expanded repeats is checked before each push, so the expansion stays within k_max_items
 * even though repeats are not unrolled. The first error ends parsing.
 */
#include "hosts/input/key_script.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "common/cp437.h"
#include "common/utf8.h"
#include "hosts/input/key_names.h"
#include "machine/host_action.h"

namespace orbi {
namespace {

// Bounds that keep a mistyped script from exhausting memory or overflowing.
constexpr int k_max_repeat = 100000;
constexpr int k_max_move = 10000;
// Repeats multiply: the whole script, expanded, stays below this many items.
constexpr size_t k_max_items = 1000000;

// Whole string or nothing: "" and "12x" fail, as do a leading '+' or space and a value outside
// int's range, which from_chars reports.
bool parse_int(const std::string& s, int& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

ScriptItem key_item(ScriptItem::Kind k, uint8_t code) {
    ScriptItem it;
    it.kind = k;
    it.code = code;
    return it;
}

// The script item for a key of the key table: the PC's keys, and the
// host's Undo and Redo.
std::optional<ScriptItem> named_key(std::string_view name) {
    using K = ScriptItem::Kind;
    const keys::KeyName* k = keys::by_script_name(name);
    if (!k) return std::nullopt;
    // Only character, extended, undo and redo keys become items; any other kind is reported as an
    // unknown key name.
    switch (k->action.kind) {
        case KeyAction::Kind::character: return key_item(K::key, k->action.code);
        case KeyAction::Kind::extended: return key_item(K::extended_key, k->action.code);
        case KeyAction::Kind::undo: return key_item(K::host_action, static_cast<uint8_t>(HostAction::undo));
        case KeyAction::Kind::redo: return key_item(K::host_action, static_cast<uint8_t>(HostAction::redo));
        default: return std::nullopt;
    }
}

}  // namespace

Result<std::vector<ScriptItem>> parse_key_script(const std::string& text, const std::string& source_name) {
    using K = ScriptItem::Kind;
    std::vector<ScriptItem> items;
    size_t total = 0;  // items with their repeats
    int line_no = 0;
    size_t pos = 0;
    // The <= gives an empty text, or one ending in a newline, a last empty line; the break at the
    // end stops a text with no final newline.
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        std::string line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++line_no;
        // For CRLF files, dropping the carriage return keeps it from being typed or read as part
        // of a name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only a '#' in the first column makes a comment; anywhere else it is typed.
        if (!line.empty() && line[0] == '#') continue;
        auto fail = [&](const std::string& why) { return Error{why, source_name, line_no}; };
        auto too_long = [&] {
            return fail("the script expands to more than " + std::to_string(k_max_items) +
                        " keys and mouse actions");
        };
        size_t i = 0;
        while (i < line.size()) {
            if (line[i] != '<') {
                size_t j = line.find('<', i);
                if (j == std::string::npos) j = line.size();
                const std::string_view typed = std::string_view(line).substr(i, j - i);
                // Refused rather than guessed: C0 80 read leniently would
                // type NUL, which the PC takes for an extended key's prefix.
                if (auto fault = utf8::first_fault(typed)) {
                    // The fault's offset counts within the run of text; adding i makes it count
                    // from the line's start.
                    fault->offset += i;
                    return fail("the line is not valid UTF-8: " + utf8::describe(*fault));
                }
                for (unsigned char c : cp437::from_utf8(typed)) {
                    if (total >= k_max_items) return too_long();
                    items.push_back(key_item(K::key, c));
                    ++total;
                }
                i = j;
                continue;
            }
            size_t close = line.find('>', i);
            // A name cannot span lines: its '>' must be on the same line.
            if (close == std::string::npos) return fail("'<' without a closing '>': " + line.substr(i));
            std::string name = line.substr(i + 1, close - i - 1);
            std::string whole = line.substr(i, close - i + 1);
            i = close + 1;

            int repeat = 1;
            // The repeat is split off before the lookup, so "<up*3>" is up three times; a '*' with
            // nothing after it fails parse_int.
            if (auto star = name.find('*'); star != std::string::npos) {
                if (!parse_int(name.substr(star + 1), repeat) || repeat < 0 || repeat > k_max_repeat)
                    return fail("bad repeat count in " + whole + " (0 to " + std::to_string(k_max_repeat) +
                                ")");
                name = name.substr(0, star);
            }
            ScriptItem item;
            if (auto key = named_key(name)) {
                item = *key;
            } else if (name.rfind("click:", 0) == 0) {
                std::string b = name.substr(6);
                item.kind = K::click;
                if (b == "left")
                    item.code = 0;
                else if (b == "right")
                    item.code = 1;
                else if (b == "middle")
                    item.code = 2;
                else
                    return fail("unknown mouse button in " + whole);
            } else if (name.rfind("move:", 0) == 0) {
                std::string args = name.substr(5);
                auto comma = args.find(',');
                item.kind = K::move;
                // Both numbers must be whole ints within plus or minus k_max_move; "<move:3>" with
                // no comma fails.
                if (comma == std::string::npos || !parse_int(args.substr(0, comma), item.dx) ||
                    !parse_int(args.substr(comma + 1), item.dy) || item.dx < -k_max_move ||
                    item.dx > k_max_move || item.dy < -k_max_move || item.dy > k_max_move)
                    return fail("bad mouse move in " + whole + " (want <move:DX,DY>)");
            } else if (name.rfind("frames:", 0) == 0) {
                item.kind = K::frames;
                // "<frames:0>" is accepted; the player passes over it without waiting.
                if (!parse_int(name.substr(7), item.count) || item.count < 0)
                    return fail("bad frame count in " + whole);
            } else if (name.rfind("dump:", 0) == 0) {
                item.kind = K::dump;
                item.name = name.substr(5);
                // A '/' is refused because write_dumps joins the directory, '/' and the name.
                if (item.name.empty() || item.name.find('/') != std::string::npos)
                    return fail("bad dump name in " + whole);
            } else {
                return fail("unknown key name " + whole);
            }
            // Written as a subtraction so it cannot overflow, since total never passes
            // k_max_items. Example: total 999998 with repeat 3 fails, repeat 2 passes.
            if (static_cast<size_t>(repeat) > k_max_items - total) return too_long();
            // Checked after the name is parsed, so "<bogus*0>" still fails, but a valid item
            // repeated zero times adds nothing.
            if (repeat == 0) continue;
            item.repeat = repeat;
            items.push_back(std::move(item));
            total += static_cast<size_t>(repeat);
        }
        if (eol == text.size()) break;
    }
    return items;
}

}  // namespace orbi
