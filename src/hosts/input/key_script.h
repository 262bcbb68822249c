#pragma once
// Key scripts for the headless backend. Characters are typed as they stand
// (UTF-8 in the script, code page 437 to the program); line breaks are
// ignored; a line whose first character is '#' is a comment. "<name>" is a
// special key (cr/enter, esc, space, up, down, left, right, home, end, pgup,
// pgdn, ins, del, tab, bs, f1..f10, lt), "<name*N>" repeats it N times;
// "<click:left|right|middle>", "<move:DX,DY>", "<frames:N>", "<dump:NAME>",
// and the host's "<undo>" and "<redo>" (Pc::request_host_action).
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/result.h"

namespace orbi {

struct ScriptItem {
    enum class Kind { key, extended_key, click, move, frames, dump, host_action } kind = Kind::key;
    // character, scan code, button (0 left, 1 right, 2 middle), or HostAction
    uint8_t code = 0;
    int dx = 0, dy = 0;
    int count = 0;     // frames
    std::string name;  // dump
    // "<name*N>" stays one item done N times in a row: a script of a few
    // bytes may ask for a million keys.
    int repeat = 1;
    friend bool operator==(const ScriptItem&, const ScriptItem&) = default;
};

// Errors name the script line (1-based) and the offending text. Items
// repeated zero times are left out; the repeats of all items together are at
// most a million.
Result<std::vector<ScriptItem>> parse_key_script(const std::string& text, const std::string& source_name);

// A parsed script's items one at a time, each as often as it repeats. The
// front is the caller's to count down (a frames item's count); each repeat
// starts again from the item as parsed.
class ScriptQueue {
public:
    explicit ScriptQueue(std::vector<ScriptItem> items) : items_(std::move(items)) { load(); }

    bool empty() const { return next_ == items_.size(); }
    // Items to play after those still waiting (the page's tutorial panel
    // types a step's keys while the program runs).
    // The front item, and how far the caller counted it down, stay as they are.
    void append(std::vector<ScriptItem> more) {
        const bool was_empty = empty();
        if (was_empty) {
            items_.clear();
            next_ = 0;
            done_ = 0;
        }
        items_.insert(items_.end(), std::make_move_iterator(more.begin()),
                      std::make_move_iterator(more.end()));
        if (was_empty) load();
    }
    ScriptItem& front() { return current_; }
    void pop_front() {
        if (++done_ >= items_[next_].repeat) {
            ++next_;
            done_ = 0;
        }
        load();
    }

private:
    void load() {
        while (next_ < items_.size() && items_[next_].repeat <= 0) ++next_;
        if (next_ < items_.size()) current_ = items_[next_];
    }

    std::vector<ScriptItem> items_;
    size_t next_ = 0;
    int done_ = 0;  // repeats of items_[next_] handed out and popped
    ScriptItem current_;
};

}  // namespace orbi
