// The pager against files of every shape: each page must look as writing
// the file's lines one character at a time shows them, and the first page
// must not wait for the rest of the file.
#include "ui/pager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/fact_store.h"
#include "store/private_store.h"
#include "support/cli.h"
#include "ui/bars.h"
#include "ui/keys.h"
#include "ui/screen_layout.h"

namespace fs = std::filesystem;

namespace orbi {
namespace {

using Screen = std::vector<Cell>;

Screen screen_of(const Pc& pc) {
    Screen cells;
    for (int r = 0; r < TextScreen::rows; ++r)
        for (int c = 0; c < TextScreen::cols; ++c) cells.push_back(pc.screen.get(r, c));
    return cells;
}

// Types the given keys; keeps the screen as it is each time the program
// looks for a key, which is what a person sees while the pager waits.
class WatchingBackend : public Backend {
public:
    explicit WatchingBackend(std::string keys) : keys_(std::move(keys)) {}
    void poll(Pc& pc) override {
        seen.push_back(screen_of(pc));
        if (next_ >= keys_.size()) pc.end_program(0);
        pc.keyboard.push_char(static_cast<uint8_t>(keys_[next_++]));
    }
    bool has_mouse() const override { return false; }
    std::vector<Screen> seen;

private:
    std::string keys_;
    size_t next_ = 0;
};

// The model builder's screen right after start-up, on the watching backend.
struct Rig {
    explicit Rig(std::string keys) : backend(std::move(keys)), pc(PcConfig{}, backend), s{pc, store, priv} {
        pc.graphics.init({9, 2}, "");
        pc.graphics.restore_crt_mode();
        store.put_start_facts();
        for (const auto& p : k_start_windows) pc.windows.make(p);
        pc.windows.shift_to(win::work);
        pc.windows.clear();
    }
    WatchingBackend backend;
    Pc pc;
    FactStore store;
    PrivateStore priv;
    Session s;
};

// The pager as it first was: the whole file in memory, each line written
// one character at a time. Same pages, same prompt, same keys.
void page_the_plain_way(Session& s, const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    TextWindows& w = s.pc.windows;
    w.go_to(win::work);
    w.clear();
    size_t next = 0;
    for (int count = 0;;) {
        if (count == 20) {
            show_prompt(s, "press space bar to continue file, esc to continue program");
            if (read_key(s).tag == KeyTag::esc) break;
            show_prompt(s, "");
            count = 1;
            continue;
        }
        if (next == lines.size()) break;
        for (char c : lines[next++]) w.write_char(static_cast<uint8_t>(c));
        w.newline();
        ++count;
    }
    wait_for_keyboard_key(s);
    w.go_to(win::work);
    w.clear();
}

std::string numbered_lines(int from, int to, size_t width) {
    std::string out;
    for (int i = from; i <= to; ++i) {
        std::string line = "line " + std::to_string(i) + " ";
        while (line.size() < width) line += static_cast<char>('a' + line.size() % 26);
        out += line + "\n";
    }
    return out;
}

TEST(Pager, EveryPageLooksAsWritingTheLinesOneCharacterAtATime) {
    // The work window shows 21 rows of 73.
    // Several of the reader's buffers long.
    const std::string huge_line(300 * 1024 + 7, 'q');
    std::string mixed;
    for (int i = 0; i < 5000; ++i) mixed += static_cast<char>(i % 7 == 0 ? '\t' : 'A' + i % 26);
    struct Case {
        const char* what;
        std::string text;
        std::string keys;  // a space turns a page, Esc stops, the last key ends
    };
    const Case cases[] = {
        {"45 short lines in CR LF", numbered_lines(1, 45, 10) + "\r\n", "  x"},
        {"lines of exactly the window's width", numbered_lines(1, 30, 73), " x"},
        {"lines a little wider than the window", numbered_lines(1, 30, 80), " x"},
        {"a line longer than the whole window", numbered_lines(1, 3, 5) + std::string(4000, 'L') + "\nend\n",
         "x"},
        {"a line of 300 KB, no line end", huge_line, "x"},
        {"300 KB in the middle of the first page",
         numbered_lines(1, 10, 5) + huge_line + "\n" + numbered_lines(12, 30, 5), " x"},
        {"a long line with tabs", mixed + "\n" + numbered_lines(2, 25, 20), " x"},
        {"Esc on the first prompt", numbered_lines(1, 60, 10), "\x1bx"},
    };
    const auto dir = testing::fresh_dir("pager-pages");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir / "FILE.TXT", std::ios::binary) << c.text;
        Rig pager(c.keys), plain(c.keys);
        ASSERT_TRUE(show_text_file(pager.s, (dir / "FILE.TXT").string()).ok());
        page_the_plain_way(plain.s, c.text);
        ASSERT_EQ(pager.backend.seen.size(), plain.backend.seen.size()) << "keys asked for";
        for (size_t k = 0; k < plain.backend.seen.size(); ++k)
            EXPECT_TRUE(pager.backend.seen[k] == plain.backend.seen[k]) << "the screen before key " << k;
        EXPECT_TRUE(screen_of(pager.pc) == screen_of(plain.pc)) << "the screen after the pager";
    }
}

TEST(Pager, TheFirstPageOfAHugeFileShowsWithoutReadingTheRest) {
    // 64 GB, nearly all of it a hole: reading it to its end would take
    // minutes, and a file read whole would not fit in memory.
    const auto dir = testing::fresh_dir("pager-huge");
    const fs::path p = dir / "HUGE.TXT";
    std::ofstream(p) << numbered_lines(1, 30, 10);
    fs::resize_file(p, std::uintmax_t{64} << 30);
    Rig rig("\x1bx");
    const Status st = show_text_file(rig.s, p.string());
    ASSERT_TRUE(st.ok()) << st.error().message;
    ASSERT_EQ(rig.backend.seen.size(), 2u);
    const Screen& first = rig.backend.seen[0];
    auto row = [&first](int r, int col, int n) {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(first[static_cast<size_t>(r * 80 + c)].ch);
        return s;
    };
    EXPECT_EQ(row(2, 3, 8), "line 1 h");
    EXPECT_EQ(row(21, 3, 8), "line 20 ");
    EXPECT_EQ(row(24, 0, 20), "press space bar to c");
}

}  // namespace
}  // namespace orbi
